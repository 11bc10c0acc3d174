#pragma once

namespace zarvok {

// Called first in main(). Where the process was given no session bus, D-Bus would launch one
// for the X display the first time anything asks for it (Qt's accessibility bridge asks as
// soon as a control gets its text), and that bus would outlive the launcher. The bus address
// is then set to one that nobody listens on: asking fails at once, here and in the programs
// the launcher starts, and no bus is launched.
void refuseSessionBusLaunch();

// Whether this process was given a session bus. Without one the notification area is the X11
// kind.
bool hasSessionBus();

// Connects this process to the session's bus, where it was given one. The accessibility
// bridge connects when the first control gets its text, and the notification area is asked
// over it; either would hold the user interface thread until the connection stands. Made
// ahead, on a worker, it is there.
void connectSessionBus();

}  // namespace zarvok
