#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <array>
#include <functional>

class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineView;

namespace zarvok {

class NetworkWatch;

// Loads a pane's play page again by itself when it failed to load for a reason that passes
// (no connection, connection refused or reset, name not resolved, time-out, the host's 5xx
// on the page itself) or for any reason the engine would show its own English error page for
// (a redirect loop, an empty 404), seen or unseen: soon at first, then less often, and at
// once when the system reports the network back. Meanwhile the pane shows the launcher's own
// page, saying in its words what went wrong, when the next try comes and that 刷新 tries now.
//
// Every load of the play page ends: one whose progress has not moved for kStallMs while its
// document has not been read whole (a host that takes the connection and never answers, or
// answers a byte a second) is stopped and counts as timed out. Once the document is read, its
// pictures and scripts still loading are the game's business.
//
// Only the play page is tried again, and only while it is what the pane shows: never a page
// that loaded and runs (its own requests failing are its own business), never once the page
// went elsewhere (the player followed a link), and never faster than the schedule, however
// fast the host fails.
class LoadRetry : public QObject {
    Q_OBJECT
  public:
    // `load` loads the play page again.
    LoadRetry(QWebEngineView* view, NetworkWatch* network, std::function<void()> load);

    // Watches a page the view has just been given.
    void watch(QWebEnginePage* page);
    // The play page the launcher loads in this pane.
    void setAddress(const QUrl& address) { address_ = address; }

    // The waits after the first, second, … failure in a row; the last one repeats.
    static constexpr std::array<int, 6> kWaitsMs = {2000, 4000, 8000, 15000, 30000, 60000};
    // The network coming back tries at once, but never sooner than this after a failure.
    static constexpr int kLeastWaitMs = kWaitsMs[0];

    // Whether a failed load of the page is worth trying again.
    static bool passes(const QWebEngineLoadingInfo& info);

    // A host that is up sends the first bytes of a page within seconds, and one under heavy
    // load within 20 s or so; a page whose pictures or scripts arrive at any real rate moves
    // the engine's progress far more often. Under a minute, so that a player who waits is
    // told before they give up on the pane.
    static constexpr int kStallMs = 45000;

  private:
    void loadingChanged(QWebEnginePage* page, const QWebEngineLoadingInfo& info);
    void progressed(QWebEnginePage* page, int percent);
    void stalled();
    void failed(const QString& reason);
    void networkBack();

    QWebEngineView* view_;
    NetworkWatch* network_;
    std::function<void()> load_;
    QUrl address_;
    QTimer due_;
    QElapsedTimer sinceFailure_;
    QTimer stall_;              // runs while a load of the play page makes no progress
    qint64 loadStartedAt_ = 0;  // when it started, in ms since the epoch
    int progress_ = 0;          // its progress so far, in percent
    bool playLoad_ = false;     // the load under way started at the play page
    int failures_ = 0;          // failed loads of the play page in a row
    int loadsStarted_ = 0;      // counts every load but the launcher's own page
    bool ownPageDue_ = false;   // the launcher's own page is on its way into the view
};

}  // namespace zarvok
