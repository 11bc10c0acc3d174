#pragma once

class QObject;

namespace zarvok {

// Hands memory the process has freed back to the system now and then, while `owner` lasts.
// The engine's work on the user interface thread (drawing the pages, their messages) comes in
// bursts; the allocator keeps what a burst freed for the process, so without this the
// process's size would stay at the highest burst for good. Hosts whose allocator gives freed
// memory back by itself do nothing.
void giveBackFreedMemory(QObject* owner);

}  // namespace zarvok
