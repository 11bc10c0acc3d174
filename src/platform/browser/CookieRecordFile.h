#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QNetworkCookie>
#include <QString>
#include <functional>

namespace zarvok {

// A pane's record of the changes to its cookies that the engine's store may not hold yet: the
// engine writes its store only every half minute or so, the record takes each change as it
// comes, one line appended with one write. It continues the engine's store and never stands
// for it: a cookie the record does not name is the store's alone. A change the engine has
// surely written by now (it has been running for minutes since) is let go when the record is
// written afresh (a complete fresh copy renamed over it); a session cookie, which the store
// never writes, is kept until it goes.
//
// A record is trusted only when it is whole: a regular file of sane size, of this format, whose
// every line reads and ends with its line end, and whose fresh part has the length its first
// line gives. Anything else (cut short, garbled, of another format, too large, a folder, an
// empty file) is unsound and is never used to remove or replace a cookie. When a write fails,
// the record steps aside for the rest of the run: it removes itself (or empties itself, where
// it cannot be removed), so that the next start does not trust what it holds, and says so once.
//
// Lines: a first line "zarvok-cookie-record 2 <lines of the fresh part>"; "set" with a cookie's
// name, value, domain, path, expiry (milliseconds since the epoch, or "session"), flags ("s"
// secure, "h" HTTP only, "-" none) and SameSite; "del" with a cookie's name, domain and path;
// "closed" when the launcher ended by its own close.
class CookieRecordFile {
  public:
    struct Change {
        QNetworkCookie cookie;
        bool removed = false;
    };
    // The changes a record holds, the last one of each cookie, keyed by the cookie's identity
    // (name, domain, path).
    struct Contents {
        QHash<QByteArray, Change> changes;
        bool endedByClose = false;  // the last run ended by the launcher's own close
    };
    enum class Verdict {
        Sound,
        Missing,  // no record at all
        Unsound,  // there is something, but not a whole record of this format
    };
    struct Reading {
        Verdict verdict = Verdict::Missing;
        Contents contents;
    };

    // Past this size no honest record comes; a larger file is not read at all.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    // Reads the record at `path` (or its fresh copy, when the record itself is missing), in time
    // proportional to its size.
    static Reading read(const QString& path);
    static QByteArray identity(const QNetworkCookie& cookie);

    // `steppedAside` runs once, when a write fails.
    CookieRecordFile(QString path, std::function<void()> steppedAside);

    void cookieSet(const QNetworkCookie& cookie);
    void cookieRemoved(const QNetworkCookie& cookie);
    // Changes of an earlier record that the store may not hold yet; kept as changes of this run.
    void carry(const Contents& earlier);

    // Writes the record afresh with the changes so far, and keeps it open for the changes to
    // come; until then nothing is written. False when it cannot be written (the record has
    // stepped aside).
    bool begin();
    // The launcher ends by its own close: the session cookies end with it.
    void markEndedByClose();

    bool hasSteppedAside() const { return steppedAside_; }

  private:
    struct Kept {
        Change change;
        qint64 sinceMs = 0;  // on the run's clock, which stands still while the system sleeps
    };

    void keep(const Change& change, qint64 sinceMs);
    void append(const QByteArray& line);
    bool writeAfresh();
    void letGoOfWrittenChanges();
    void stepAside();

    QString path_;
    std::function<void()> onStepAside_;
    QFile file_;
    QElapsedTimer clock_;
    QHash<QByteArray, Kept> kept_;
    int linesSinceFresh_ = 0;
    bool steppedAside_ = false;
};

}  // namespace zarvok
