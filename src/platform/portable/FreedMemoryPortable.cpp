#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include "platform/FreedMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zarvok {

namespace {
// Often enough that a burst is given back within a short while, rare enough to cost nothing.
constexpr int kEveryMs = 20'000;
}  // namespace

// glibc gives back only the free end of an arena by itself; malloc_trim also gives back the
// free pages between the blocks still in use. It walks every arena under its lock, so it runs
// on a pool thread: the user interface thread waits at most for one arena's walk, and only
// when it allocates meanwhile.
void giveBackFreedMemory([[maybe_unused]] QObject* owner) {
#ifdef __GLIBC__
    auto* timer = new QTimer(owner);
    timer->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [] { QThreadPool::globalInstance()->start([] { malloc_trim(0); }); });
    timer->start(kEveryMs);
#endif
}

}  // namespace zarvok
