// The main window's floating-mode button.
#include "Form1.h"
#include "app/FormRegistry.h"
#include "floating/Form7.h"

namespace zarvok {

// The floating window stands in for the main window; every dialog goes out of sight with it
// (one that does not exist yet is created hidden) and none comes back by itself.
void Form1::Command10_Click() {
    forms().get<Form7>().show();
    hide();
    HideDialogs();
}

}  // namespace zarvok
