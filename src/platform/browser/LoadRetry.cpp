#include "LoadRetry.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineView>
#include <algorithm>

#include "OwnPages.h"
#include "platform/NetworkWatch.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The engine's names of the network errors that pass by themselves.
constexpr int kTimedOut = -7;
constexpr int kNetworkChanged = -21;
constexpr int kEmptyResponse = -324;

QString reasonOf(const QWebEngineLoadingInfo& info) {
    if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return u"服务器错误 %1"_s.arg(info.errorCode());
    return info.errorString().isEmpty() ? u"错误 %1"_s.arg(info.errorCode()) : info.errorString();
}
}  // namespace

LoadRetry::LoadRetry(QWebEngineView* view, NetworkWatch* network, std::function<void()> load)
    : QObject(view), view_(view), network_(network), load_(std::move(load)) {
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, [this] { load_(); });
    if (network_) connect(network_, &NetworkWatch::networkBack, this, &LoadRetry::networkBack);
}

void LoadRetry::watch(QWebEnginePage* page) {
    connect(page, &QWebEnginePage::loadingChanged, this,
            [this, page](const QWebEngineLoadingInfo& info) { loadingChanged(page, info); });
}

bool LoadRetry::passes(const QWebEngineLoadingInfo& info) {
    switch (info.errorDomain()) {
        case QWebEngineLoadingInfo::ConnectionErrorDomain:
        case QWebEngineLoadingInfo::DnsErrorDomain:
            return true;
        case QWebEngineLoadingInfo::InternalErrorDomain:
            return info.errorCode() == kTimedOut || info.errorCode() == kNetworkChanged;
        case QWebEngineLoadingInfo::HttpErrorDomain:
            return info.errorCode() == kEmptyResponse;
        case QWebEngineLoadingInfo::HttpStatusCodeDomain:
            return info.errorCode() >= 500 && info.errorCode() <= 599;
        default:
            return false;
    }
}

void LoadRetry::loadingChanged(QWebEnginePage* page, const QWebEngineLoadingInfo& info) {
    if (page != view_->page() || address_.isEmpty()) return;
    const bool own = info.url().scheme() == u"data"_s && ownPageDue_;
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            if (own) return;
            ownPageDue_ = false;  // a page of the launcher's own still to come is stale
            // A load under way (a try, 刷新, or the page going elsewhere) settles what comes
            // next.
            ++loadsStarted_;
            due_.stop();
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            if (own) {
                ownPageDue_ = false;
            } else if (info.url() == address_ && !info.isErrorPage()) {
                failures_ = 0;
            }
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (own) {
                ownPageDue_ = false;
                return;
            }
            if (info.url() == address_ && passes(info)) failed(reasonOf(info));
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            return;
    }
}

// The wait counts from the failure, so a host that fails at once is not asked sooner.
void LoadRetry::failed(const QString& reason) {
    const int wait = kWaitsMs[std::min<size_t>(failures_, kWaitsMs.size() - 1)];
    ++failures_;
    sinceFailure_.start();
    due_.start(wait);
    if (network_) network_->start();
    // Not from inside the engine's notification; and not over a load started meanwhile.
    const int loads = loadsStarted_;
    QTimer::singleShot(0, this, [this, loads, reason, wait] {
        if (loads != loadsStarted_ || !due_.isActive()) return;
        ownPageDue_ = true;
        view_->setHtml(retryPage(address_, reason, (wait + 999) / 1000));
    });
}

void LoadRetry::networkBack() {
    if (!due_.isActive()) return;
    due_.start(std::max<qint64>(0, kLeastWaitMs - sinceFailure_.elapsed()));
}

}  // namespace zarvok
