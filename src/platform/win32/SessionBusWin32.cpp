#include "platform/SessionBus.h"

namespace zarvok {

// Windows has no session bus: accessibility and the notification area go through the shell.
void refuseSessionBusLaunch() {}
bool hasSessionBus() {
    return false;
}
void connectSessionBus() {}

}  // namespace zarvok
