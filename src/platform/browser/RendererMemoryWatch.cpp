#include "RendererMemoryWatch.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>

#include "platform/ProcessMemory.h"

namespace zarvok {

RendererMemoryWatch::RendererMemoryWatch(QWebEngineView* view, std::function<void()> runaway)
    : QObject(view), view_(view), runaway_(std::move(runaway)), limit_(defaultLimit()) {
    timer_.setTimerType(Qt::VeryCoarseTimer);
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
    if (held > limit_) runaway_();
}

}  // namespace zarvok
