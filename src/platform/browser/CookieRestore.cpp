#include "CookieRestore.h"

#include <QDateTime>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <cstdlib>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// Set after a request to the store: the store reports its changes in the order they were asked
// for, so once the marker is reported everything asked before it is in, and reported. Its host
// is reserved, so that no page ever sees it.
const QString kMarkerHost = u"cookie-record.invalid"_s;
const QByteArray kMarkerName = "zarvok-cookies-back";
const QByteArray kStoreLoaded = "loaded";
const QByteArray kCorrected = "corrected";
// Should the store never report the marker, the pane still opens its page after this long,
// with whatever cookies are in by then: better a login asked again than a pane left blank.
constexpr int kOpenAnywayAfterMs = 10000;
// The store keeps expiry times finer than the record writes them.
constexpr qint64 kSameExpiryWithinMs = 1000;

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

// The store removes every cookie of that name that would go with a request to the address; one
// of those that is to stay is set back afterwards.
QUrl removalAddress(const QNetworkCookie& cookie) {
    return originOf(cookie, cookie.path());
}

bool goesWith(const QNetworkCookie& cookie, const QUrl& address) {
    const QString domain = cookie.domain();
    const QString host = address.host();
    const bool hostMatches = domain.startsWith(u'.')
                                 ? host == domain.mid(1) || host.endsWith(domain)
                                 : host == domain;
    const QString path = cookie.path().isEmpty() ? u"/"_s : cookie.path();
    return hostMatches && address.path().startsWith(path);
}

bool sameCookie(const QNetworkCookie& a, const QNetworkCookie& b) {
    if (a.value() != b.value() || a.isSessionCookie() != b.isSessionCookie() ||
        a.isSecure() != b.isSecure() || a.isHttpOnly() != b.isHttpOnly())
        return false;
    return a.isSessionCookie() ||
           std::llabs(a.expirationDate().toMSecsSinceEpoch() -
                      b.expirationDate().toMSecsSinceEpoch()) < kSameExpiryWithinMs;
}

}  // namespace

CookieRestore::CookieRestore(QWebEngineProfile* profile, const QString& path,
                             std::function<void()> steppedAside)
    : QObject(profile),
      profile_(profile),
      file_(path, std::move(steppedAside)),
      earlier_(CookieRecordFile::read(path)) {
    QWebEngineCookieStore* store = profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &CookieRestore::cookieAdded);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &CookieRestore::cookieRemoved);
    // The engine loads its whole store before it takes any change asked after this, and
    // reports every cookie it loads.
    store->loadAllCookies();
    askForMarker(kStoreLoaded);
    QTimer::singleShot(kOpenAnywayAfterMs, this, [this] {
        if (pagesReleased_) return;
        // Corrections that came after a page had begun could undo the page's own changes.
        if (stage_ == Stage::LoadingStore) earlier_ = {};
        releasePages();
    });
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

void CookieRestore::askForMarker(const QByteArray& stage) {
    profile_->cookieStore()->setCookie(QNetworkCookie(kMarkerName, stage), markerOrigin());
}

void CookieRestore::cookieAdded(const QNetworkCookie& cookie) {
    if (isMarker(cookie)) {
        if (stage_ == Stage::LoadingStore && cookie.value() == kStoreLoaded) storeLoaded();
        if (stage_ == Stage::Correcting && cookie.value() == kCorrected) restored();
        return;
    }
    file_.cookieSet(cookie);
}

void CookieRestore::cookieRemoved(const QNetworkCookie& cookie) {
    if (!isMarker(cookie)) file_.cookieRemoved(cookie, QDateTime::currentMSecsSinceEpoch());
}

// Every cookie of the store has been reported: the record follows the store from here on.
void CookieRestore::storeLoaded() {
    if (earlier_.verdict == CookieRecordFile::Verdict::Sound &&
        !earlier_.contents.endedByClose) {
        correct();
        return;
    }
    earlier_ = {};
    restored();
}

// The earlier record's changes on top of the store. Removals first: the store removes by name
// and address, which may take a cookie that is to stay; the settings after them put it back.
void CookieRestore::correct() {
    QWebEngineCookieStore* store = profile_->cookieStore();
    const CookieRecordFile::Contents earlier = std::exchange(earlier_, {}).contents;
    const QHash<QByteArray, QNetworkCookie> stored = file_.contents().cookies;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QNetworkCookie> toSet;
    for (auto it = earlier.cookies.begin(); it != earlier.cookies.end(); ++it) {
        const QNetworkCookie& cookie = it.value();
        if (!cookie.isSessionCookie() && cookie.expirationDate() <= now) continue;
        const auto found = stored.find(it.key());
        if (found == stored.end() || !sameCookie(found.value(), cookie)) toSet.append(cookie);
    }
    int changes = 0;
    for (auto it = earlier.deletions.begin(); it != earlier.deletions.end(); ++it) {
        if (!stored.contains(it.key())) continue;
        const QUrl address = removalAddress(it.value().cookie);
        store->deleteCookie(it.value().cookie, address);
        ++changes;
        for (auto kept = stored.begin(); kept != stored.end(); ++kept) {
            const QNetworkCookie& other = kept.value();
            if (other.name() == it.value().cookie.name() && kept.key() != it.key() &&
                !earlier.deletions.contains(kept.key()) && !earlier.cookies.contains(kept.key()) &&
                goesWith(other, address))
                toSet.append(other);
        }
    }
    for (const QNetworkCookie& cookie : std::as_const(toSet)) setBack(store, cookie);
    changes += int(toSet.size());
    // Deletions the store may not have written yet stay in the new record.
    file_.keepDeletions(earlier.deletions);
    if (changes == 0) {
        restored();
        return;
    }
    stage_ = Stage::Correcting;
    askForMarker(kCorrected);
}

void CookieRestore::restored() {
    stage_ = Stage::Restored;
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
