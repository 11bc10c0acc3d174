#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QTimer>

class QWebEngineProfile;

namespace zarvok {

// Empties a session's HTTP cache and keeps every cookie through it. Once the cache is empty
// the engine starts the session's network part anew, which reads back only the cookies kept
// on disk: session cookies (a login without an expiry date) and all cookies of a session kept
// in memory would be gone. The keeper follows every cookie set during the run and sets them
// again on the fresh network part as soon as it is there.
//
// The fresh network part is recognised by a marker cookie of a host no page visits, set
// again every few milliseconds while the cache is emptied: on the old part each setting
// replaces the previous marker, on the fresh one the marker is new.
class CookieKeeper : public QObject {
    Q_OBJECT
  public:
    // Owned by `profile`, and made before the profile's first page.
    explicit CookieKeeper(QWebEngineProfile* profile);

    void clearHttpCache();

  private:
    void cookieAdded(const QNetworkCookie& cookie);
    void cookieRemoved(const QNetworkCookie& cookie);
    void setMarker();
    void setAgain();

    QWebEngineProfile* profile_;
    QList<QNetworkCookie> cookies_;  // set during this run and not removed since
    QTimer markerTimer_;
    int markers_ = 0;              // markers set during the current clearing
    bool markerReplaced_ = false;  // the last marker seen was preceded by its removal
    bool clearAgain_ = false;      // asked again while the cache was being emptied
};

}  // namespace zarvok
