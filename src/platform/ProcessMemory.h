#pragma once

#include <QtGlobal>

namespace zarvok {

// The memory a process holds for itself: its private memory in use, and the shared memory
// (in /dev/shm and the like) it has mapped, counted whole, as the system keeps it whole. One
// reading costs a read of two small system files, so it can be taken every few seconds. -1
// where the host does not tell (or the process is gone).
qint64 processMemoryBytes(qint64 pid);

// The machine's memory; -1 where the host does not tell.
qint64 machineMemoryBytes();

}  // namespace zarvok
