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
// on the page itself), seen or unseen: soon at first, then less often, and at once when the
// system reports the network back. Meanwhile the pane shows the launcher's own page, saying
// when the next try comes and that 刷新 tries now.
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

  private:
    void loadingChanged(QWebEnginePage* page, const QWebEngineLoadingInfo& info);
    void failed(const QString& reason);
    void networkBack();

    QWebEngineView* view_;
    NetworkWatch* network_;
    std::function<void()> load_;
    QUrl address_;
    QTimer due_;
    QElapsedTimer sinceFailure_;
    int failures_ = 0;         // failed loads of the play page in a row
    int loadsStarted_ = 0;     // counts every load but the launcher's own page
    bool ownPageDue_ = false;  // the launcher's own page is on its way into the view
};

}  // namespace zarvok
