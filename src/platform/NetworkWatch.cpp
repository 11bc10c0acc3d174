#include "NetworkWatch.h"

#include <QDeadlineTimer>
#include <QNetworkInformation>
#include <QPointer>
#include <QThread>

namespace zarvok {

namespace {
// How long the end of the launcher waits for a watch still asking the host; past that the
// watch is left to the end of the process.
constexpr int kEndWaitMs = 500;

bool connected(QNetworkInformation::Reachability reachability) {
    using R = QNetworkInformation::Reachability;
    return reachability == R::Local || reachability == R::Site || reachability == R::Online;
}
}  // namespace

NetworkWatch::NetworkWatch() = default;

NetworkWatch::~NetworkWatch() {
    if (!thread_) return;
    thread_->quit();
    // A thread still held by the host is not waited for: it ends with the process.
    if (!thread_->wait(QDeadlineTimer(kEndWaitMs))) return;
    delete thread_;
}

void NetworkWatch::start() {
    if (thread_) return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("network watch"));
    QPointer<NetworkWatch> self(this);
    // Made on the watch's thread, so that the host's answers are taken there.
    auto* receiver = new QObject;
    receiver->moveToThread(thread_);
    connect(thread_, &QThread::finished, receiver, &QObject::deleteLater);
    connect(thread_, &QThread::started, receiver, [self, receiver] {
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return;
        QNetworkInformation* information = QNetworkInformation::instance();
        auto last = std::make_shared<bool>(connected(information->reachability()));
        QObject::connect(information, &QNetworkInformation::reachabilityChanged, receiver,
                         [self, last](QNetworkInformation::Reachability reachability) {
                             const bool now = connected(reachability);
                             const bool back = now && !*last;
                             *last = now;
                             if (!back) return;
                             QMetaObject::invokeMethod(
                                 self.data(),
                                 [self] {
                                     if (self) emit self->networkBack();
                                 },
                                 Qt::QueuedConnection);
                         });
    });
    thread_->start(QThread::LowPriority);
}

}  // namespace zarvok
