#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>

class QWebEngineView;

namespace zarvok {

// Brings a pane's page back when its render process ends or stops answering.
// - Ended abnormally (crash, out of memory, killed): the last address is loaded again by
//   itself; ended again within a short time, the launcher's own page takes its place (without
//   a new request to the host), saying what happened and that 刷新 starts the game again; a
//   navigation recovers it. An ended page shows nothing at all, so a pane left on it would
//   look closed.
// - Stuck in a script: a navigation first asks the page for an answer; without one within a
//   few seconds the page is replaced by a fresh one in the same session (the engine then ends
//   the stuck process), which loads the address.
class PageRecovery : public QObject {
    Q_OBJECT
  public:
    // `replacePage` puts a fresh page, on the same profile, into the view.
    PageRecovery(QWebEngineView* view, std::function<void()> replacePage);

    // Watches a page the view has just been given.
    void watch(QWebEnginePage* page);
    // Loads the address once the page has answered, or in a fresh page when it does not.
    void navigate(const QUrl& url);
    // Loads the address in a fresh page at once: the page is known to be stuck.
    void startAfresh(const QUrl& url);

    static constexpr int kAnswerMs = 4000;        // "a few seconds"
    static constexpr int kRepeatedEndMs = 30000;  // an end this soon after the last is repeated

  private:
    void load();
    void showStoppedPage();
    void renderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status);
    void pageDidNotAnswer();

    QWebEngineView* view_;
    std::function<void()> replacePage_;
    QUrl address_;
    QTimer answerTimer_;
    int probe_ = 0;  // the request whose answer is awaited; older answers are stale
    QElapsedTimer lastEnd_;
};

}  // namespace zarvok
