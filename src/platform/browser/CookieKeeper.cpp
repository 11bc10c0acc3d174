#include "CookieKeeper.h"

#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// The marker's host: reserved, so that no page ever sees the cookie.
const QString kMarkerHost = u"cache-clear.invalid"_s;
const QByteArray kMarkerName = "zarvok-cache-clear";
// Between two markers: the longest time the pages' requests may go without the cookies.
constexpr int kMarkerIntervalMs = 20;
// Emptying a large cache takes a while; past this the keeper stops waiting.
constexpr int kGiveUpAfterMarkers = 120000 / kMarkerIntervalMs;

bool isMarker(const QNetworkCookie& cookie) {
    return cookie.name() == kMarkerName && cookie.domain() == kMarkerHost;
}

QUrl markerOrigin() {
    return QUrl(u"http://"_s + kMarkerHost + u'/');
}

// The address a cookie belongs to. A cookie for one host only is given that host as its
// origin and no domain, so it stays for that host alone; a cookie for a whole domain keeps
// its domain.
void setCookie(QWebEngineCookieStore* store, QNetworkCookie cookie) {
    const QString domain = cookie.domain();
    const bool wholeDomain = domain.startsWith(u'.');
    QUrl origin;
    origin.setScheme(cookie.isSecure() ? u"https"_s : u"http"_s);
    origin.setHost(wholeDomain ? domain.mid(1) : domain);
    origin.setPath(u"/"_s);
    if (!wholeDomain) cookie.setDomain({});
    store->setCookie(cookie, origin);
}

}  // namespace

CookieKeeper::CookieKeeper(QWebEngineProfile* profile) : QObject(profile), profile_(profile) {
    QWebEngineCookieStore* store = profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &CookieKeeper::cookieAdded);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &CookieKeeper::cookieRemoved);
    markerTimer_.setInterval(kMarkerIntervalMs);
    connect(&markerTimer_, &QTimer::timeout, this, &CookieKeeper::setMarker);
}

void CookieKeeper::clearHttpCache() {
    // The engine ignores a second request while it is still emptying the cache, but one that
    // comes after its network part is renewed and before the keeper has seen it would renew
    // it once more: that one waits for the cookies to be set again.
    if (markerTimer_.isActive()) {
        clearAgain_ = true;
        return;
    }
    markers_ = 0;
    markerReplaced_ = false;
    setMarker();  // the first marker reaches the old network part before it is renewed
    profile_->clearHttpCache();
    markerTimer_.start();
}

void CookieKeeper::setMarker() {
    if (markers_ > kGiveUpAfterMarkers) {
        markerTimer_.stop();
        profile_->cookieStore()->deleteCookie(QNetworkCookie(kMarkerName), markerOrigin());
        return;
    }
    profile_->cookieStore()->setCookie(QNetworkCookie(kMarkerName, QByteArray::number(markers_++)),
                                       markerOrigin());
}

void CookieKeeper::cookieAdded(const QNetworkCookie& cookie) {
    if (isMarker(cookie)) {
        // The first marker may be the first one on the old network part too.
        const bool fresh = markerTimer_.isActive() && cookie.value() != "0" && !markerReplaced_;
        markerReplaced_ = false;
        if (fresh) setAgain();
        return;
    }
    for (QNetworkCookie& known : cookies_) {
        if (known.hasSameIdentifier(cookie)) {
            known = cookie;
            return;
        }
    }
    cookies_.append(cookie);
}

void CookieKeeper::cookieRemoved(const QNetworkCookie& cookie) {
    if (isMarker(cookie)) {
        markerReplaced_ = true;
        return;
    }
    cookies_.removeIf([&](const QNetworkCookie& known) { return known.hasSameIdentifier(cookie); });
}

void CookieKeeper::setAgain() {
    markerTimer_.stop();
    QWebEngineCookieStore* store = profile_->cookieStore();
    for (const QNetworkCookie& cookie : cookies_) setCookie(store, cookie);
    store->deleteCookie(QNetworkCookie(kMarkerName), markerOrigin());
    if (clearAgain_) {
        clearAgain_ = false;
        clearHttpCache();
    }
}

}  // namespace zarvok
