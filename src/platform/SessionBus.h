#pragma once

namespace zarvok {

// Connects this process to the session's message bus, where the host has one. The
// accessibility bridge connects when the first control gets its text, and the notification
// area is asked over it; either would hold the user interface thread until the connection
// stands (a bus started on demand takes longer). Made ahead, on a worker, it is there.
void connectSessionBus();

}  // namespace zarvok
