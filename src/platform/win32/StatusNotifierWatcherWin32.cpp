#include <QObject>

#include "platform/StatusNotifierWatcher.h"

namespace zarvok {

// The Windows shell's notification area reports clicks and double-clicks itself.
void askStatusNotifierWatcher(QObject* context, std::function<void(StatusNotifierAnswer)> done) {
    QMetaObject::invokeMethod(
        context, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
}

}  // namespace zarvok
