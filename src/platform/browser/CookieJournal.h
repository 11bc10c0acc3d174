#pragma once

#include <QFile>
#include <QList>
#include <QNetworkCookie>
#include <QString>

namespace zarvok {

// A pane's own record of its cookies on disk, kept because the engine writes its cookie store
// only every half minute or so. Every change is one line appended with one write, so a process
// killed in the middle of a write loses at most that change: a last line without its line end
// is left out when the record is read. Now and then the record is written afresh (a new file
// renamed over the old one), holding just the cookies there are.
//
// Lines: "set" with a cookie's name, value, domain, path, expiry (milliseconds since the epoch,
// or "session"), flags ("s" secure, "h" HTTP only) and SameSite; "del" with a cookie's name,
// domain and path; "closed" when the launcher ended by its own close.
class CookieJournal {
  public:
    struct Contents {
        QList<QNetworkCookie> cookies;
        bool endedByClose = false;  // the last run ended by the launcher's own close
        bool found = false;         // there was a record to read
    };

    static Contents read(const QString& path);

    explicit CookieJournal(QString path);

    // Writes the record afresh with `cookies` and keeps it open for the changes to come.
    // False when it cannot be written; the journal then records nothing.
    bool start(const QList<QNetworkCookie>& cookies);
    void cookieSet(const QNetworkCookie& cookie);
    void cookieDeleted(const QNetworkCookie& cookie);
    // The launcher ends by its own close: the session cookies end with it.
    void markEndedByClose();

    const QList<QNetworkCookie>& cookies() const { return cookies_; }

  private:
    void append(const QByteArray& line);
    bool writeAfresh();

    QString path_;
    QFile file_;
    QList<QNetworkCookie> cookies_;
    int linesSinceFresh_ = 0;
};

}  // namespace zarvok
