#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

namespace zarvok {

// One embedded browser: a child widget that shows a web page.
class Browser {
  public:
    virtual ~Browser() = default;

    virtual QWidget* widget() = 0;
    // Starts loading the address; the result is not reported.
    virtual void navigate(const QUrl& url) = 0;
    // Leaves the page for `url`, as navigate() does; a page that asks before it is left ("leave
    // this page?") has the player asked, over the browser. `done` runs once, on the user
    // interface thread: true once the page is being left, false when the player kept it.
    virtual void leavePage(const QUrl& url, std::function<void(bool left)> done) = 0;
    // Zooms the loaded page by `factor` (1 = normal size); layout, drawing and pointer input
    // zoom together. `done` runs once, on the user interface thread (before this returns when
    // the page is already known to have a body), with false when the page has no document or
    // body or is being replaced. A new navigation shows normal size.
    virtual void setPageZoom(double factor, std::function<void(bool applied)> done) = 0;
    // `restarted` runs, on the user interface thread, each time the page took more memory
    // than the machine can spare and was started again (same session, so the login stays),
    // with the limit it passed, in bytes.
    virtual void onRestartedForMemory(std::function<void(qint64 limit)> restarted) = 0;
};

class BrowserFactory {
  public:
    virtual ~BrowserFactory() = default;

    // Creates the browser of game pane 1 or 2 as a hidden child of `parent`, which owns it.
    // Each pane browses with its own persistent session (cookies, storage, cache).
    virtual Browser* createBrowser(int pane, QWidget* parent) = 0;
    // Empties the HTTP cache of both panes' sessions; every cookie (session cookies
    // included), login and site storage stays, and running pages keep their connections.
    // Returns at once; `done` runs later, once, on the user interface thread: true when every
    // cache was emptied, false when the engine did not answer within a few seconds.
    virtual void clearHttpCache(std::function<void(bool cleared)> done) = 0;
    // The folder in which the panes' sessions cannot be kept, so that logins and site storage
    // last only while the launcher runs; empty when they are kept.
    virtual QString unkeptSessionFolder() const = 0;
    // Runs `told` once, on the user interface thread, with the pane's folder, when a pane's
    // record of its logins could not be written and has stepped aside for the rest of the run:
    // a crash from then on may cost the logins of the last half minute. Not when the sessions
    // cannot be kept at all.
    virtual void whenLoginRecordStepsAside(std::function<void(const QString& paneFolder)> told) = 0;
};

}  // namespace zarvok
