#include "platform/SessionBus.h"

namespace zarvok {

// Windows has no session bus: accessibility and the notification area go through the shell.
void connectSessionBus() {}

}  // namespace zarvok
