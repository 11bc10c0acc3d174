#include "CookieRecordFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/PrivateFiles.h"

namespace zarvok {

namespace {

// A record that has grown this much past what it holds is written afresh.
constexpr int kFreshAfterLines = 200;
// The engine writes a change to its store within half a minute while it runs; a change kept
// this long into the run, and this long past the change itself, is in its store.
constexpr qint64 kWrittenByEngineAfterMs = 5 * 60 * 1000;

const QByteArray kHeader = "zarvok-cookie-record 2";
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
QByteArray unfield(QByteArrayView text) {
    return text == "%" ? QByteArray() : QByteArray::fromPercentEncoding(text.toByteArray());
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

std::optional<QNetworkCookie::SameSite> sameSitePolicy(QByteArrayView name) {
    if (name == "none") return QNetworkCookie::SameSite::None;
    if (name == "lax") return QNetworkCookie::SameSite::Lax;
    if (name == "strict") return QNetworkCookie::SameSite::Strict;
    if (name == "default") return QNetworkCookie::SameSite::Default;
    return std::nullopt;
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

QByteArray lineOf(const CookieRecordFile::Change& change) {
    return change.removed ? delLine(change.cookie) : setLine(change.cookie);
}

// The space-separated fields of one line, up to `max` of them (one more means too many).
qsizetype splitFields(QByteArrayView line, QByteArrayView* fields, qsizetype max) {
    qsizetype count = 0;
    for (qsizetype start = 0;;) {
        if (count == max) return max + 1;
        const qsizetype space = line.indexOf(' ', start);
        fields[count++] = line.sliced(start, (space < 0 ? line.size() : space) - start);
        if (space < 0) return count;
        start = space + 1;
    }
}

std::optional<qint64> number(QByteArrayView text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QNetworkCookie identified(QByteArrayView name, QByteArrayView domain, QByteArrayView path) {
    QNetworkCookie cookie(unfield(name));
    cookie.setDomain(QString::fromUtf8(unfield(domain)));
    cookie.setPath(QString::fromUtf8(unfield(path)));
    return cookie;
}

// Applies one line; false when it does not read as a line of the record.
bool apply(QByteArrayView line, CookieRecordFile::Contents& contents) {
    QByteArrayView fields[8];
    const qsizetype count = splitFields(line, fields, 8);
    if (count == 8 && fields[0] == kSet) {
        QNetworkCookie cookie = identified(fields[1], fields[3], fields[4]);
        cookie.setValue(unfield(fields[2]));
        if (fields[5] != kSession) {
            const std::optional<qint64> ms = number(fields[5]);
            if (!ms) return false;
            cookie.setExpirationDate(QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc()));
        }
        if (fields[6] != "-") {
            for (char flag : fields[6])
                if (flag != 's' && flag != 'h') return false;
        }
        cookie.setSecure(fields[6].contains('s'));
        cookie.setHttpOnly(fields[6].contains('h'));
        const std::optional<QNetworkCookie::SameSite> sameSite = sameSitePolicy(fields[7]);
        if (!sameSite) return false;
        cookie.setSameSitePolicy(*sameSite);
        contents.changes.insert(CookieRecordFile::identity(cookie), {cookie, false});
        contents.endedByClose = false;
        return true;
    }
    if (count == 4 && fields[0] == kDel) {
        const QNetworkCookie cookie = identified(fields[1], fields[2], fields[3]);
        contents.changes.insert(CookieRecordFile::identity(cookie), {cookie, true});
        contents.endedByClose = false;
        return true;
    }
    if (line == kClosed) {
        contents.endedByClose = true;
        return true;
    }
    return false;
}

// A cookie's identity as a line writes it, and where its last line lies.
struct WrittenIdentity {
    QByteArrayView name, domain, path;
    bool operator==(const WrittenIdentity&) const = default;
};
size_t qHash(const WrittenIdentity& id, size_t seed = 0) {
    return qHashMulti(seed, id.name, id.domain, id.path);
}

// The identity of a line that reads as "set" or "del"; nothing for "closed"; false when the line
// does not read at all. Nothing is decoded here: most lines of a long record are followed by
// a later one of the same cookie.
bool identityOf(QByteArrayView line, std::optional<WrittenIdentity>& id) {
    QByteArrayView fields[8];
    const qsizetype count = splitFields(line, fields, 8);
    if (count == 8 && fields[0] == kSet) {
        if (fields[5] != kSession && !number(fields[5])) return false;
        if (fields[6] != "-" && (fields[6].isEmpty() || fields[6].size() > 2 ||
                                 fields[6].count('s') + fields[6].count('h') != fields[6].size()))
            return false;
        if (!sameSitePolicy(fields[7])) return false;
        id = WrittenIdentity{fields[1], fields[3], fields[4]};
        return true;
    }
    if (count == 4 && fields[0] == kDel) {
        id = WrittenIdentity{fields[1], fields[2], fields[3]};
        return true;
    }
    id.reset();
    return line == kClosed;
}

// The lines of a whole record; nothing when it is not one. Every line is read once; only the
// last line of each cookie is decoded.
std::optional<CookieRecordFile::Contents> parse(const QByteArray& text) {
    // Every line ends with its line end: a record cut short is not whole.
    if (!text.endsWith('\n')) return std::nullopt;
    const QByteArrayView all(text);
    qsizetype end = all.indexOf('\n');
    const QByteArrayView first = all.first(end);
    if (!first.startsWith(kHeader) || first.size() < kHeader.size() + 2 ||
        first[kHeader.size()] != ' ')
        return std::nullopt;
    const std::optional<qint64> freshLines = number(first.sliced(kHeader.size() + 1));
    if (!freshLines || *freshLines < 0) return std::nullopt;
    QHash<WrittenIdentity, std::pair<qint64, QByteArrayView>> last;  // line number, line
    qint64 lines = 0;
    bool closed = false;
    for (qsizetype start = end + 1; start < all.size(); start = end + 1, ++lines) {
        end = all.indexOf('\n', start);
        const QByteArrayView line = all.sliced(start, end - start);
        std::optional<WrittenIdentity> id;
        if (!identityOf(line, id)) return std::nullopt;
        closed = !id;
        if (id) last.insert(*id, {lines, line});
    }
    if (lines < *freshLines) return std::nullopt;  // the fresh part itself was cut short
    QList<std::pair<qint64, QByteArrayView>> lastLines(last.cbegin(), last.cend());
    std::sort(lastLines.begin(), lastLines.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    CookieRecordFile::Contents contents;
    for (const auto& [number, line] : std::as_const(lastLines))
        if (!apply(line, contents)) return std::nullopt;
    contents.endedByClose = closed;
    return contents;
}

}  // namespace

QByteArray CookieRecordFile::identity(const QNetworkCookie& cookie) {
    return cookie.name() + '\0' + cookie.domain().toUtf8() + '\0' + cookie.path().toUtf8();
}

CookieRecordFile::Reading CookieRecordFile::read(const QString& path) {
    Reading reading;
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) info.setFile(path + kFreshSuffix);
    if (!info.exists() && !info.isSymLink()) return reading;
    reading.verdict = Verdict::Unsound;
    if (!info.isFile() || info.size() > kMaxBytes) return reading;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return reading;
    const QByteArray text = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError || text.size() > kMaxBytes) return reading;
    std::optional<Contents> contents = parse(text);
    if (!contents) return reading;
    reading.verdict = Verdict::Sound;
    reading.contents = std::move(*contents);
    return reading;
}

CookieRecordFile::CookieRecordFile(QString path, std::function<void()> steppedAside)
    : path_(std::move(path)), onStepAside_(std::move(steppedAside)) {
    clock_.start();
    narrowToOwner(path_);
    narrowToOwner(path_ + kFreshSuffix);
}

void CookieRecordFile::keep(const Change& change, qint64 sinceMs) {
    kept_.insert(identity(change.cookie), {change, sinceMs});
}

void CookieRecordFile::cookieSet(const QNetworkCookie& cookie) {
    keep({cookie, false}, clock_.elapsed());
    append(setLine(cookie));
}

void CookieRecordFile::cookieRemoved(const QNetworkCookie& cookie) {
    keep({cookie, true}, clock_.elapsed());
    append(delLine(cookie));
}

void CookieRecordFile::carry(const Contents& earlier) {
    for (auto it = earlier.changes.begin(); it != earlier.changes.end(); ++it)
        if (!kept_.contains(it.key())) kept_.insert(it.key(), {it.value(), clock_.elapsed()});
}

bool CookieRecordFile::begin() {
    if (steppedAside_) return false;
    return writeAfresh();
}

void CookieRecordFile::markEndedByClose() {
    onStepAside_ = nullptr;  // the launcher is ending: there is no one left to tell
    append(kClosed + '\n');
}

// One write per line: a kill cuts no line; a line cut short is a write that failed.
void CookieRecordFile::append(const QByteArray& line) {
    if (!file_.isOpen()) return;
    if (file_.write(line) != line.size()) {
        stepAside();
        return;
    }
    if (++linesSinceFresh_ > kFreshAfterLines + 2 * kept_.size()) writeAfresh();
}

// The fresh record replaces the old one only once it is complete, so a kill while it is
// written leaves the old one whole. It is not forced to the disk (that would hold the user
// interface thread for many milliseconds); the system writes it soon enough.
bool CookieRecordFile::writeAfresh() {
    file_.close();
    linesSinceFresh_ = 0;
    letGoOfWrittenChanges();
    QByteArray body;
    for (const Kept& kept : std::as_const(kept_)) body += lineOf(kept.change);
    const QByteArray text = kHeader + ' ' + QByteArray::number(kept_.size()) + '\n' + body;

    const QString freshPath = path_ + kFreshSuffix;
    // An empty folder in the record's place (left by hand) gives way; anything else stays.
    for (const QString& place : {path_, freshPath})
        if (QFileInfo(place).isDir()) QDir().rmdir(place);
    QFile fresh(freshPath);
    bool written = fresh.open(QIODevice::WriteOnly | QIODevice::Truncate, kPrivateFile) &&
                   fresh.write(text) == text.size() && fresh.flush();
    fresh.close();
    written = written && fresh.error() == QFileDevice::NoError;
    if (!written || !replaceFile(freshPath, path_)) {
        stepAside();
        return false;
    }
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        stepAside();
        return false;
    }
    return true;
}

// A change the engine has surely written to its store need not be kept any longer; a session
// cookie it never writes, nor one that has expired (the store lets it go by itself).
void CookieRecordFile::letGoOfWrittenChanges() {
    const qint64 now = clock_.elapsed();
    if (now < kWrittenByEngineAfterMs) return;
    const QDateTime expiredBefore = QDateTime::currentDateTimeUtc();
    kept_.removeIf([&](const auto& entry) {
        const Change& change = entry.value().change;
        if (!change.removed && change.cookie.isSessionCookie()) return false;
        if (!change.removed && change.cookie.expirationDate() <= expiredBefore) return true;
        return now - entry.value().sinceMs > kWrittenByEngineAfterMs;
    });
}

// What is on disk no longer follows the pane's cookies: it goes, so that the next start uses
// the engine's store as it is rather than a record that misses the latest changes. Removing a
// file needs no space on a full disk; where it cannot be removed, it is emptied.
void CookieRecordFile::stepAside() {
    if (steppedAside_) return;
    steppedAside_ = true;
    file_.close();
    for (const QString& place : {path_, path_ + kFreshSuffix}) {
        if (!QFileInfo(place).isFile()) continue;
        if (!QFile::remove(place)) QFile::resize(place, 0);
    }
    if (onStepAside_) onStepAside_();
}

}  // namespace zarvok
