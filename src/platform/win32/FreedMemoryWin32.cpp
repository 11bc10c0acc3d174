#include "platform/FreedMemory.h"

namespace zarvok {

// The Windows heap gives freed large blocks, and free pages past its threshold, back to the
// system by itself.
void giveBackFreedMemory(QObject*) {}

}  // namespace zarvok
