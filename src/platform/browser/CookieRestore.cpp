#include "CookieRestore.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// Set after a request to the store: the store reports its changes in the order they were asked
// for, so once the marker is reported everything asked before it is in, and reported. Its host
// is reserved, so that no page ever sees it.
const QString kMarkerHost = u"cookie-record.invalid"_s;
const QByteArray kMarkerName = "zarvok-cookies-back";
const QByteArray kCorrected = "corrected";
// Should the store never report the marker, the pane still opens its page after this long,
// with whatever cookies are in by then: better a login asked again than a pane left blank.
constexpr int kOpenAnywayAfterMs = 10000;

bool isMarker(const QNetworkCookie& cookie) {
    return cookie.name() == kMarkerName && cookie.domain() == kMarkerHost;
}

QUrl markerOrigin() {
    return QUrl(u"http://"_s + kMarkerHost + u'/');
}

// The address a cookie belongs to: its host (a whole domain's cookie: the domain's own host),
// its path, and https for a secure one.
QUrl originOf(const QNetworkCookie& cookie, const QString& path) {
    const QString domain = cookie.domain();
    QUrl origin;
    origin.setScheme(cookie.isSecure() ? u"https"_s : u"http"_s);
    origin.setHost(domain.startsWith(u'.') ? domain.mid(1) : domain);
    origin.setPath(path.isEmpty() ? u"/"_s : path);
    return origin;
}

// Sets a cookie back as the page was given it. A cookie for one host only is given that host
// as its origin and no domain, so it stays for that host alone; a cookie for a whole domain
// keeps its domain. The store reads the rest (path, expiry, Secure, HttpOnly) from the cookie's
// own text.
void setBack(QWebEngineCookieStore* store, QNetworkCookie cookie) {
    const QUrl origin = originOf(cookie, u"/"_s);
    if (!cookie.domain().startsWith(u'.')) cookie.setDomain({});
    store->setCookie(cookie, origin);
}

// The store removes every cookie of that name that would go with a request to the address.
QUrl removalAddress(const QNetworkCookie& cookie) {
    return originOf(cookie, cookie.path());
}

}  // namespace

CookieRestore::CookieRestore(QWebEngineProfile* profile, const QString& path,
                             std::function<void()> steppedAside)
    : QObject(profile), profile_(profile), file_(path, std::move(steppedAside)) {
    QWebEngineCookieStore* store = profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &CookieRestore::cookieAdded);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &CookieRestore::cookieRemoved);
    const CookieRecordFile::Reading earlier = CookieRecordFile::read(path);
    if (earlier.verdict != CookieRecordFile::Verdict::Sound || earlier.contents.endedByClose ||
        earlier.contents.changes.isEmpty()) {
        // The store as it is; the record starts anew.
        restored();
        return;
    }
    correct(earlier.contents);
    QTimer::singleShot(kOpenAnywayAfterMs, this, &CookieRestore::releasePages);
}

// Only the launcher's own close ends the process with its profiles released; a crash or a
// kill never comes here.
CookieRestore::~CookieRestore() {
    file_.markEndedByClose();
}

void CookieRestore::whenRestored(QWebEngineProfile* profile, QObject* context,
                                 std::function<void()> step) {
    auto* restore = profile->findChild<CookieRestore*>(QString(), Qt::FindDirectChildrenOnly);
    if (!restore || restore->pagesReleased_) {
        step();
        return;
    }
    restore->waiting_.emplace_back(context, std::move(step));
}

void CookieRestore::cookieAdded(const QNetworkCookie& cookie) {
    if (isMarker(cookie)) {
        if (!restoredYet_ && cookie.value() == kCorrected) restored();
        return;
    }
    file_.cookieSet(cookie);
}

void CookieRestore::cookieRemoved(const QNetworkCookie& cookie) {
    if (!isMarker(cookie)) file_.cookieRemoved(cookie);
}

// The earlier record's changes on top of the store. Removals first: the store removes by name
// and address, which may take another cookie of that name with it; one the record names comes
// back with the settings after them. Until the marker comes back, the old record stays as it
// is, and the new one holds its changes from the start.
void CookieRestore::correct(const CookieRecordFile::Contents& earlier) {
    QWebEngineCookieStore* store = profile_->cookieStore();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const CookieRecordFile::Change& change : earlier.changes)
        if (change.removed) store->deleteCookie(change.cookie, removalAddress(change.cookie));
    for (const CookieRecordFile::Change& change : earlier.changes) {
        const QNetworkCookie& cookie = change.cookie;
        if (change.removed || (!cookie.isSessionCookie() && cookie.expirationDate() <= now))
            continue;
        setBack(store, cookie);
    }
    file_.carry(earlier);
    store->setCookie(QNetworkCookie(kMarkerName, kCorrected), markerOrigin());
    markerSet_ = true;
}

void CookieRestore::restored() {
    restoredYet_ = true;
    if (markerSet_)
        profile_->cookieStore()->deleteCookie(QNetworkCookie(kMarkerName), markerOrigin());
    file_.begin();
    releasePages();
}

void CookieRestore::releasePages() {
    if (std::exchange(pagesReleased_, true)) return;
    const auto waiting = std::exchange(waiting_, {});
    for (const auto& [context, step] : waiting)
        if (context) step();
}

}  // namespace zarvok
