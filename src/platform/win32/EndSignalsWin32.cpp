#include "platform/EndSignals.h"

namespace zarvok {

// Windows asks a program with windows to end through its windows, as its own close does.
void endOnHostRequest(QObject*, std::function<void()>) {}

}  // namespace zarvok
