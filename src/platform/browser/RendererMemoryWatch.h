#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class QWebEngineView;

namespace zarvok {

// Watches the memory of the render process that runs a pane's page, every second.
// - A page that ignores the answers to its own requests leaves each one held (in its private
//   memory or in shared memory, by engine) until the script engine's next full collection,
//   which may not come for as long as the page lives. Whenever the process has grown by
//   kClimbBytes since it was last looked at after a collection, a full collection is asked
//   for (the engine must offer one, see chooseViewDrawing); the game keeps running.
// - Past the limit anyway (a page that keeps what it takes), `runaway` is called with false,
//   so that the page can be started again before the desktop suffers; when it was started
//   again kRestartsBeforeStop times within kRestartSpanMs, with true: starting it once more
//   would only loop, so the pane stops.
class RendererMemoryWatch : public QObject {
    Q_OBJECT
  public:
    RendererMemoryWatch(QWebEngineView* view, std::function<void(bool stop)> runaway);

    // What a render process may hold: a share of the machine's memory that leaves the desktop
    // and the other pane room, never more than a few GB; the limit of a machine the host does
    // not tell about is the most.
    static qint64 limitFor(qint64 machineBytes);
    static qint64 defaultLimit();

    void setLimit(qint64 bytes) { limit_ = bytes; }
    qint64 limit() const { return limit_; }
    // The player started the game again: the restarts so far no longer count.
    void forgetRestarts() { restarts_.clear(); }

    // At 50 unread answers a second a page holds about 100 MB more every second: looked at
    // every second, a page is collected at about twice the climb above what it really holds.
    static constexpr int kEveryMs = 1000;
    static constexpr qint64 kClimbBytes = 64LL << 20;   // a few seconds of such a page
    static constexpr int kCollectionAnswerMs = 10000;   // a page stuck meanwhile is not asked again
    static constexpr qint64 kMostBytes = 3LL << 30;     // "a few GB"
    static constexpr qint64 kLeastBytes = 512LL << 20;  // a real game's page fits
    static constexpr int kShareOfMachine = 4;           // a quarter
    static constexpr int kRestartsBeforeStop = 3;
    static constexpr qint64 kRestartSpanMs = 5 * 60 * 1000;  // "a few minutes"

  private:
    void look();
    void collect(qint64 pid);

    QWebEngineView* view_;
    std::function<void(bool)> runaway_;
    QTimer timer_;
    qint64 limit_;
    qint64 watchedPid_ = 0;
    qint64 settled_ = -1;  // what the process held when last looked at after a collection
    bool settleNext_ = false;
    bool collectionOffered_ = true;
    int collection_ = 0;  // the collection whose answer counts
    QElapsedTimer sinceCollection_;
    QElapsedTimer clock_;
    std::deque<qint64> restarts_;  // on clock_, within the span
};

}  // namespace zarvok
