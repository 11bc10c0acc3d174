#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QNetworkCookie>
#include <QString>
#include <functional>

namespace zarvok {

// A pane's record of its cookies on disk, kept because the engine writes its cookie store only
// every half minute or so. It holds the pane's cookies as the store held them when the record
// was begun, and after that every change as one line appended with one write. Now and then it
// is written afresh (a complete fresh copy renamed over it), holding just the cookies there are
// and the deletions the store may not have written yet.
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
// secure, "h" HTTP only, "-" none) and SameSite; "del" with a cookie's name, domain, path and
// when it went (milliseconds since the epoch); "closed" when the launcher ended by its own close.
class CookieRecordFile {
  public:
    // A cookie the pane removed, and when.
    struct Deletion {
        QNetworkCookie cookie;
        qint64 atMs = 0;
    };
    // The pane's cookies as a record holds them; keyed by identity (name, domain, path).
    struct Contents {
        QHash<QByteArray, QNetworkCookie> cookies;
        QHash<QByteArray, Deletion> deletions;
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

    // Follows the pane's cookies; written to the file only once the record has begun.
    void cookieSet(const QNetworkCookie& cookie);
    void cookieRemoved(const QNetworkCookie& cookie, qint64 atMs);
    // Deletions of an earlier record that the store may not have written yet; kept in the
    // record until they surely are.
    void keepDeletions(const QHash<QByteArray, Deletion>& deletions);

    // Writes the record afresh with the cookies followed so far, and keeps it open for the
    // changes to come. False when it cannot be written (the record has stepped aside).
    bool begin();
    // The launcher ends by its own close: the session cookies end with it.
    void markEndedByClose();

    const Contents& contents() const { return contents_; }
    bool begun() const { return file_.isOpen(); }
    bool hasSteppedAside() const { return steppedAside_; }

  private:
    void append(const QByteArray& line);
    bool writeAfresh();
    void dropWrittenDeletions();
    void stepAside();

    QString path_;
    std::function<void()> onStepAside_;
    QFile file_;
    Contents contents_;
    qint64 begunAtMs_ = 0;
    int linesSinceFresh_ = 0;
    bool steppedAside_ = false;
};

}  // namespace zarvok
