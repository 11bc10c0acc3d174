#include "LoadRetry.h"

#include <QDateTime>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>

#include "OwnPages.h"
#include "platform/NetworkWatch.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The engine's numbers of the network errors that pass by themselves, and of those the
// launcher names in its own words.
constexpr int kTimedOut = -7;
constexpr int kNetworkChanged = -21;
constexpr int kConnectionClosed = -100;
constexpr int kConnectionReset = -101;
constexpr int kConnectionRefused = -102;
constexpr int kNameNotResolved = -105;
constexpr int kInternetDisconnected = -106;
constexpr int kAddressUnreachable = -109;
constexpr int kConnectionTimedOut = -118;
constexpr int kNameResolutionFailed = -137;
constexpr int kTooManyRedirects = -310;
constexpr int kEmptyResponse = -324;

// What went wrong, in the launcher's words; the engine's number stays for whoever helps.
QString reasonOf(QWebEngineLoadingInfo::ErrorDomain domain, int code) {
    if (domain == QWebEngineLoadingInfo::HttpStatusCodeDomain) return u"服务器错误 %1"_s.arg(code);
    QString what;
    switch (code) {
        case kTimedOut:
        case kConnectionTimedOut:
            what = u"服务器长时间没有响应"_s;
            break;
        case kConnectionRefused:
            what = u"服务器拒绝连接"_s;
            break;
        case kConnectionClosed:
        case kConnectionReset:
        case kNetworkChanged:
            what = u"连接被中断"_s;
            break;
        case kNameNotResolved:
        case kNameResolutionFailed:
            what = u"无法解析服务器地址"_s;
            break;
        case kInternetDisconnected:
        case kAddressUnreachable:
            what = u"网络未连接"_s;
            break;
        case kTooManyRedirects:
            what = u"服务器的重定向次数过多"_s;
            break;
        case kEmptyResponse:
            what = u"服务器没有返回任何数据"_s;
            break;
        default:
            what = u"网络错误"_s;
            break;
    }
    return u"%1（错误代码 %2）"_s.arg(what).arg(code);
}

QString reasonOf(const QWebEngineLoadingInfo& info) {
    return reasonOf(info.errorDomain(), info.errorCode());
}

// Whether the document the page shows is one the load under way brought (one that began at
// `startedAt` or later; the engine starts it a moment before it tells) and has been read
// whole. Asked apart from the page's own scripts.
QString documentReadSince(qint64 startedAt) {
    return u"/^https?:$/.test(location.protocol) && performance.timeOrigin >= %1 - 1000 && "
           u"document.readyState !== 'loading'"_s.arg(startedAt);
}
}  // namespace

LoadRetry::LoadRetry(QWebEngineView* view, NetworkWatch* network, std::function<void()> load)
    : QObject(view), view_(view), network_(network), load_(std::move(load)) {
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, [this] { load_(); });
    stall_.setSingleShot(true);
    stall_.setInterval(kStallMs);
    connect(&stall_, &QTimer::timeout, this, &LoadRetry::stalled);
    if (network_) connect(network_, &NetworkWatch::networkBack, this, &LoadRetry::networkBack);
}

void LoadRetry::watch(QWebEnginePage* page) {
    connect(page, &QWebEnginePage::loadingChanged, this,
            [this, page](const QWebEngineLoadingInfo& info) { loadingChanged(page, info); });
    connect(page, &QWebEnginePage::loadProgress, this,
            [this, page](int percent) { progressed(page, percent); });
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
            // A server's redirects stay within the load; its end belongs to the play page.
            playLoad_ = info.url() == address_;
            progress_ = 0;
            loadStartedAt_ = QDateTime::currentMSecsSinceEpoch();
            if (playLoad_)
                stall_.start();
            else
                stall_.stop();
            return;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            stall_.stop();
            if (own) {
                ownPageDue_ = false;
            } else if (std::exchange(playLoad_, false) && !info.isErrorPage()) {
                failures_ = 0;
            }
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            stall_.stop();
            if (own) {
                ownPageDue_ = false;
                return;
            }
            // The engine's own error page is English and tries nothing; a host's own page for
            // its 4xx is left as the host wrote it.
            if (std::exchange(playLoad_, false) && (passes(info) || info.isErrorPage()))
                failed(reasonOf(info));
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            stall_.stop();
            playLoad_ = false;
            return;
    }
}

void LoadRetry::progressed(QWebEnginePage* page, int percent) {
    if (page != view_->page() || !playLoad_ || percent <= progress_) return;
    progress_ = percent;
    stall_.start();
}

// A page whose scripts are stuck does not answer; the pane says that by itself.
void LoadRetry::stalled() {
    if (!playLoad_) return;
    const int loads = loadsStarted_;
    QPointer<LoadRetry> self(this);
    view_->page()->runJavaScript(
        documentReadSince(loadStartedAt_), QWebEngineScript::ApplicationWorld,
        [self, loads](const QVariant& read) {
            if (!self || loads != self->loadsStarted_ || !self->playLoad_) return;
            self->playLoad_ = false;
            if (read.toBool()) return;
            self->view_->stop();
            self->failed(reasonOf(QWebEngineLoadingInfo::ConnectionErrorDomain, kTimedOut));
        });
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
