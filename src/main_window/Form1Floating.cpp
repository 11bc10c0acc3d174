// The main window's floating-mode button.
#include "Form1.h"
#include "app/FormRegistry.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "floating/Form7.h"
#include "settings/Form6.h"

namespace zarvok {

// The floating window stands in for the main window; every dialog goes out of sight with it
// (one that does not exist yet is created hidden) and none comes back by itself.
void Form1::Command10_Click() {
    forms().get<Form7>().show();
    hide();
    forms().get<Form2>().hide();
    forms().get<Form3>().hide();
    forms().get<Form4>().hide();
    forms().get<Form5>().hide();
    forms().get<Form6>().hide();
}

}  // namespace zarvok
