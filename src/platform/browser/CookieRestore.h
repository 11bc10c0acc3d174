#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

#include "CookieRecordFile.h"

class QWebEngineProfile;

namespace zarvok {

// Keeps a pane's logins through every end of the launcher. The engine writes its cookie store
// to disk only every half minute or so; the pane's record (a CookieRecordFile) takes every
// change of the profile's cookies as it comes.
//
// The engine's store is the base, and the record only corrects it. When the last run did not
// end by the launcher's own close (a crash, a kill) and its record is sound, the record's
// changes are applied on top of the store before the pane's first request: what the record
// saw removed is removed, and what it saw set is set as it was (session cookies included: the
// player did not end that session). A cookie the record never touched stays as the store keeps
// it, with everything the engine keeps of it (SameSite too, which the engine never tells).
// Only then is the record begun afresh, holding those changes still; until then the old record
// stays as it was. After the launcher's own close the store is whole, and its session cookies
// have ended, as in a browser; an unsound or missing record leaves the store as it is.
class CookieRestore : public QObject {
    Q_OBJECT
  public:
    // Owned by `profile`, and made before the profile's first page. The record is kept at
    // `path`; `steppedAside` runs once if it cannot be written.
    CookieRestore(QWebEngineProfile* profile, const QString& path,
                  std::function<void()> steppedAside);
    // The launcher ends by its own close: recorded, so the session cookies end with it.
    ~CookieRestore() override;

    // Runs `step` once the profile's cookies are back (at once when they are), unless
    // `context` is gone by then.
    static void whenRestored(QWebEngineProfile* profile, QObject* context,
                             std::function<void()> step);

  private:
    void cookieAdded(const QNetworkCookie& cookie);
    void cookieRemoved(const QNetworkCookie& cookie);
    void correct(const CookieRecordFile::Contents& earlier);
    void restored();
    void releasePages();

    QWebEngineProfile* profile_;
    CookieRecordFile file_;
    bool markerSet_ = false;
    bool restoredYet_ = false;
    bool pagesReleased_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

}  // namespace zarvok
