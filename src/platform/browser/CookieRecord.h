#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

#include "CookieJournal.h"

class QWebEngineProfile;

namespace zarvok {

// Keeps a pane's logins through every end of the launcher. The engine writes its cookie store
// to disk only every half minute or so; this record (a CookieJournal) follows every change of
// the profile's cookies as it comes. When the last run did not end by the launcher's own close
// (a crash, a kill), the store is made what the record says at the next start, before the
// pane's first request: the record's cookies are set back as they were, session cookies
// included (the player did not end that session), and every other one (a cookie the page
// removed that the engine's own store still has) goes. After the launcher's own close the
// engine's store is whole, and its session cookies have ended, as in a browser.
class CookieRecord : public QObject {
    Q_OBJECT
  public:
    // Owned by `profile`, and made before the profile's first page. The record is kept at
    // `path`.
    CookieRecord(QWebEngineProfile* profile, const QString& path);
    // The launcher ends by its own close: recorded, so the session cookies end with it.
    ~CookieRecord() override;

    // Runs `step` once the profile's cookies are back (at once when they are), unless
    // `context` is gone by then.
    static void whenRestored(QWebEngineProfile* profile, QObject* context,
                             std::function<void()> step);

  private:
    void cookieAdded(const QNetworkCookie& cookie);
    void cookieRemoved(const QNetworkCookie& cookie);
    void restored();

    QWebEngineProfile* profile_;
    CookieJournal journal_;
    bool restored_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

}  // namespace zarvok
