#include "CookieRecord.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// Set after the recorded cookies: the store reports its changes in the order they were asked
// for, so once the marker is reported every recorded cookie is in the store. Its host is
// reserved, so that no page ever sees it.
const QString kMarkerHost = u"cookie-record.invalid"_s;
const QByteArray kMarkerName = "zarvok-cookies-back";
// Should the store never report the marker, the pane still opens its page after this long,
// with whatever cookies are in by then: better a login asked again than a pane left blank.
constexpr int kOpenAnywayAfterMs = 10000;

bool isMarker(const QNetworkCookie& cookie) {
    return cookie.name() == kMarkerName && cookie.domain() == kMarkerHost;
}

QUrl markerOrigin() {
    return QUrl(u"http://"_s + kMarkerHost + u'/');
}

// Sets a cookie back as the page was given it. A cookie for one host only is given that host
// as its origin and no domain, so it stays for that host alone; a cookie for a whole domain
// keeps its domain. The store reads the rest (path, expiry, Secure, HttpOnly, SameSite) from
// the cookie's own text.
void setBack(QWebEngineCookieStore* store, QNetworkCookie cookie) {
    const QString domain = cookie.domain();
    const bool wholeDomain = domain.startsWith(u'.');
    QUrl origin;
    origin.setScheme(cookie.isSecure() ? u"https"_s : u"http"_s);
    origin.setHost(wholeDomain ? domain.mid(1) : domain);
    origin.setPath(u"/"_s);
    if (!wholeDomain) cookie.setDomain({});
    store->setCookie(cookie, origin);
}

// The cookies the store is to hold: the session cookies only when the player did not end the
// session.
QList<QNetworkCookie> cookiesToSetBack(const CookieJournal::Contents& record) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QNetworkCookie> back;
    for (const QNetworkCookie& cookie : record.cookies) {
        if (cookie.isSessionCookie() ? record.endedByClose : cookie.expirationDate() <= now)
            continue;
        back.append(cookie);
    }
    return back;
}

}  // namespace

CookieRecord::CookieRecord(QWebEngineProfile* profile, const QString& path)
    : QObject(profile), profile_(profile), journal_(path) {
    QWebEngineCookieStore* store = profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &CookieRecord::cookieAdded);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &CookieRecord::cookieRemoved);
    const CookieJournal::Contents record = CookieJournal::read(path);
    if (!record.found) {
        // No record yet: it starts with what the engine's store holds.
        journal_.start({});
        restored_ = true;
        store->loadAllCookies();
        return;
    }
    const QList<QNetworkCookie> back = cookiesToSetBack(record);
    journal_.start(back);
    if (record.endedByClose) {
        // The engine wrote its store as the launcher closed, and it keeps more of a cookie
        // (its SameSite setting) than it tells.
        restored_ = true;
        return;
    }
    store->deleteAllCookies();
    for (const QNetworkCookie& cookie : back) setBack(store, cookie);
    store->setCookie(QNetworkCookie(kMarkerName, "1"), markerOrigin());
    QTimer::singleShot(kOpenAnywayAfterMs, this, [this] {
        if (!restored_) restored();
    });
}

// Only the launcher's own close ends the process with its profiles released; a crash or a
// kill never comes here.
CookieRecord::~CookieRecord() {
    journal_.markEndedByClose();
}

void CookieRecord::whenRestored(QWebEngineProfile* profile, QObject* context,
                                std::function<void()> step) {
    auto* record = profile->findChild<CookieRecord*>(QString(), Qt::FindDirectChildrenOnly);
    if (!record || record->restored_) {
        step();
        return;
    }
    record->waiting_.emplace_back(context, std::move(step));
}

void CookieRecord::cookieAdded(const QNetworkCookie& cookie) {
    if (isMarker(cookie)) {
        if (!restored_) restored();
        return;
    }
    // Until the marker comes, the store reports the record's own cookies being set back.
    if (restored_) journal_.cookieSet(cookie);
}

void CookieRecord::cookieRemoved(const QNetworkCookie& cookie) {
    if (restored_ && !isMarker(cookie)) journal_.cookieDeleted(cookie);
}

void CookieRecord::restored() {
    restored_ = true;
    profile_->cookieStore()->deleteCookie(QNetworkCookie(kMarkerName), markerOrigin());
    const auto waiting = std::exchange(waiting_, {});
    for (const auto& [context, step] : waiting)
        if (context) step();
}

}  // namespace zarvok
