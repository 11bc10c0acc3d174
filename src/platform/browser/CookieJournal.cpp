#include "CookieJournal.h"

#include <QDateTime>
#include <cstdio>

namespace zarvok {

namespace {

// A record that has grown this much past the cookies it holds is written afresh.
constexpr int kFreshAfterLines = 200;

const QByteArray kSet = "set";
const QByteArray kDel = "del";
const QByteArray kClosed = "closed";
const QByteArray kSession = "session";
// The fresh record while it is written.
const QString kFreshSuffix = QStringLiteral(".new");

// Puts `from` in the place of `to`: in one step where the host renames over a file; where it
// does not (Windows), the old record goes first, and a reader finds the fresh one by its name
// in between.
bool replaceFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    QFile::remove(to);
    return QFile::rename(from, to);
}

// Spaces, line ends and percent signs are escaped, so fields never run into each other.
QByteArray field(const QByteArray& text) {
    return text.isEmpty() ? QByteArray("%") : text.toPercentEncoding();
}
QByteArray field(const QString& text) {
    return field(text.toUtf8());
}
QByteArray unfield(const QByteArray& text) {
    return text == "%" ? QByteArray() : QByteArray::fromPercentEncoding(text);
}

QByteArray sameSiteName(QNetworkCookie::SameSite policy) {
    switch (policy) {
        case QNetworkCookie::SameSite::None:
            return "none";
        case QNetworkCookie::SameSite::Lax:
            return "lax";
        case QNetworkCookie::SameSite::Strict:
            return "strict";
        case QNetworkCookie::SameSite::Default:
            break;
    }
    return "default";
}

QNetworkCookie::SameSite sameSitePolicy(const QByteArray& name) {
    if (name == "none") return QNetworkCookie::SameSite::None;
    if (name == "lax") return QNetworkCookie::SameSite::Lax;
    if (name == "strict") return QNetworkCookie::SameSite::Strict;
    return QNetworkCookie::SameSite::Default;
}

QByteArray setLine(const QNetworkCookie& cookie) {
    QByteArray flags;
    if (cookie.isSecure()) flags += 's';
    if (cookie.isHttpOnly()) flags += 'h';
    const QByteArray expiry = cookie.isSessionCookie()
                                  ? kSession
                                  : QByteArray::number(cookie.expirationDate().toMSecsSinceEpoch());
    return kSet + ' ' + field(cookie.name()) + ' ' + field(cookie.value()) + ' ' +
           field(cookie.domain()) + ' ' + field(cookie.path()) + ' ' + expiry + ' ' +
           (flags.isEmpty() ? QByteArray("-") : flags) + ' ' +
           sameSiteName(cookie.sameSitePolicy()) + '\n';
}

QByteArray delLine(const QNetworkCookie& cookie) {
    return kDel + ' ' + field(cookie.name()) + ' ' + field(cookie.domain()) + ' ' +
           field(cookie.path()) + '\n';
}

void forget(QList<QNetworkCookie>& cookies, const QNetworkCookie& cookie) {
    cookies.removeIf([&](const QNetworkCookie& known) { return known.hasSameIdentifier(cookie); });
}

void remember(QList<QNetworkCookie>& cookies, const QNetworkCookie& cookie) {
    for (QNetworkCookie& known : cookies) {
        if (known.hasSameIdentifier(cookie)) {
            known = cookie;
            return;
        }
    }
    cookies.append(cookie);
}

// Applies one complete line; a line that does not read as a record is passed over.
void apply(const QByteArray& line, CookieJournal::Contents& contents) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() == 8 && fields[0] == kSet) {
        QNetworkCookie cookie(unfield(fields[1]), unfield(fields[2]));
        cookie.setDomain(QString::fromUtf8(unfield(fields[3])));
        cookie.setPath(QString::fromUtf8(unfield(fields[4])));
        if (fields[5] != kSession) {
            bool ok = false;
            const qint64 ms = fields[5].toLongLong(&ok);
            if (!ok) return;
            cookie.setExpirationDate(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        }
        cookie.setSecure(fields[6].contains('s'));
        cookie.setHttpOnly(fields[6].contains('h'));
        cookie.setSameSitePolicy(sameSitePolicy(fields[7]));
        remember(contents.cookies, cookie);
        contents.endedByClose = false;
    } else if (fields.size() == 4 && fields[0] == kDel) {
        QNetworkCookie cookie(unfield(fields[1]));
        cookie.setDomain(QString::fromUtf8(unfield(fields[2])));
        cookie.setPath(QString::fromUtf8(unfield(fields[3])));
        forget(contents.cookies, cookie);
        contents.endedByClose = false;
    } else if (line == kClosed) {
        contents.endedByClose = true;
    }
}

}  // namespace

CookieJournal::Contents CookieJournal::read(const QString& path) {
    Contents contents;
    QFile file(path);
    if (!file.exists()) file.setFileName(path + kFreshSuffix);
    if (!file.open(QIODevice::ReadOnly)) return contents;
    contents.found = true;
    const QByteArray text = file.readAll();
    // What follows the last line end is a record whose writing was cut off.
    qsizetype start = 0;
    for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', start)) {
        apply(text.mid(start, end - start), contents);
        start = end + 1;
    }
    return contents;
}

CookieJournal::CookieJournal(QString path) : path_(std::move(path)) {}

bool CookieJournal::start(const QList<QNetworkCookie>& cookies) {
    cookies_ = cookies;
    return writeAfresh();
}

void CookieJournal::cookieSet(const QNetworkCookie& cookie) {
    remember(cookies_, cookie);
    append(setLine(cookie));
}

void CookieJournal::cookieDeleted(const QNetworkCookie& cookie) {
    forget(cookies_, cookie);
    append(delLine(cookie));
}

void CookieJournal::markEndedByClose() {
    append(kClosed + '\n');
}

// One write per line: a kill in the middle of it cuts only that line.
void CookieJournal::append(const QByteArray& line) {
    if (!file_.isOpen()) return;
    file_.write(line);
    if (++linesSinceFresh_ > kFreshAfterLines + 2 * cookies_.size()) writeAfresh();
}

// The fresh record replaces the old one only once it is complete, so a kill while it is
// written leaves the old one whole. It is not forced to the disk (that would hold the user
// interface thread for many milliseconds); the system writes it soon enough.
bool CookieJournal::writeAfresh() {
    file_.close();
    linesSinceFresh_ = 0;
    const QString freshPath = path_ + kFreshSuffix;
    QFile fresh(freshPath);
    if (!fresh.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray text;
    for (const QNetworkCookie& cookie : std::as_const(cookies_)) text += setLine(cookie);
    const bool written = fresh.write(text) == text.size();
    fresh.close();
    if (!written || !replaceFile(freshPath, path_)) return false;
    file_.setFileName(path_);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

}  // namespace zarvok
