#include "RedrawHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
const QString kHoldName = u"zarvokRedrawHold"_s;
}

RedrawHold::RedrawHold(QWidget* window) : QObject(window), window_(window) {
    setObjectName(kHoldName);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RedrawHold::release);
    window->installEventFilter(this);
}

void RedrawHold::hold(QWidget* window, int ms) {
    auto* hold = window->findChild<RedrawHold*>(kHoldName, Qt::FindDirectChildrenOnly);
    if (!hold) hold = new RedrawHold(window);
    if (!hold->timer_.isActive()) hold->timer_.start(ms);
}

// A redraw asked for during the hold waits for its end. The window asks for no other until
// it has redrawn, so the one held is asked for again then.
bool RedrawHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::UpdateRequest && timer_.isActive()) {
        held_ = true;
        return true;
    }
    return false;
}

// Redrawn here and now: a redraw only asked for could meet the next hold (a drag zooms at
// every pointer move) and wait again, and the slider would stand still under the hand.
void RedrawHold::release() {
    if (!held_) return;
    held_ = false;
    QEvent redraw(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &redraw);
}

}  // namespace zarvok
