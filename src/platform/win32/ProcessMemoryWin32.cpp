#include "platform/ProcessMemory.h"

namespace zarvok {

// Not read on Windows yet: the panes' render processes are then not watched.
qint64 processMemoryBytes(qint64) {
    return -1;
}

qint64 machineMemoryBytes() {
    return -1;
}

}  // namespace zarvok
