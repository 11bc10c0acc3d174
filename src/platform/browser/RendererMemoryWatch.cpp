#include "RendererMemoryWatch.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>

#include "platform/ProcessMemory.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// Asked apart from the page's own scripts, which can neither see nor replace it.
const QString kCollect = u"typeof gc === 'function' ? (gc(), true) : false"_s;
}  // namespace

RendererMemoryWatch::RendererMemoryWatch(QWebEngineView* view,
                                         std::function<void(bool stop)> runaway)
    : QObject(view), view_(view), runaway_(std::move(runaway)), limit_(defaultLimit()) {
    clock_.start();
    timer_.setInterval(kEveryMs);
    connect(&timer_, &QTimer::timeout, this, &RendererMemoryWatch::look);
    timer_.start();
}

// Two panes at the limit together hold half of the machine at most.
qint64 RendererMemoryWatch::limitFor(qint64 machineBytes) {
    if (machineBytes <= 0) return kMostBytes;
    return std::clamp(machineBytes / kShareOfMachine, kLeastBytes, kMostBytes);
}

qint64 RendererMemoryWatch::defaultLimit() {
    return limitFor(machineMemoryBytes());
}

void RendererMemoryWatch::look() {
    const qint64 pid = view_->page() ? view_->page()->renderProcessPid() : 0;
    if (pid <= 0) return;
    const qint64 held = processMemoryBytes(pid);
    if (held < 0) return;
    if (pid != watchedPid_) {
        watchedPid_ = pid;
        settled_ = held;
        settleNext_ = false;
        collectionOffered_ = true;
        ++collection_;
        sinceCollection_.invalidate();
    }
    if (held > limit_) {
        const qint64 now = clock_.elapsed();
        while (!restarts_.empty() && now - restarts_.front() > kRestartSpanMs)
            restarts_.pop_front();
        const bool stop = int(restarts_.size()) >= kRestartsBeforeStop;
        if (!stop) restarts_.push_back(now);
        runaway_(stop);
        return;
    }
    if (settleNext_ || held < settled_) {
        settleNext_ = false;
        settled_ = held;
    }
    if (held > settled_ + kClimbBytes) collect(pid);
}

// One question at a time; a page that does not answer (stuck, or the engine busy) is asked
// again only after a while.
void RendererMemoryWatch::collect(qint64 pid) {
    if (!collectionOffered_) return;
    if (sinceCollection_.isValid() && sinceCollection_.elapsed() < kCollectionAnswerMs) return;
    sinceCollection_.start();
    const int collection = ++collection_;
    QPointer<RendererMemoryWatch> self(this);
    view_->page()->runJavaScript(
        kCollect, QWebEngineScript::ApplicationWorld,
        [self, collection, pid](const QVariant& done) {
            if (!self || collection != self->collection_ || pid != self->watchedPid_) return;
            self->sinceCollection_.invalidate();
            if (!done.toBool()) self->collectionOffered_ = false;
            self->settleNext_ = true;
        });
}

}  // namespace zarvok
