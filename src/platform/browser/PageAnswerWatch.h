#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class QWebEngineView;

namespace zarvok {

// Asks the page the view shows for a sign of life every second, seen or unseen, apart from
// the page's own scripts: a page stuck in a script (an endless loop) answers nothing, and the
// engine says nothing of it until the player clicks. `told` runs every second with how long
// the page has not answered (0 once it answers). A page without a render process (none yet,
// or it ended) is not asked: its recovery is PageRecovery's.
class PageAnswerWatch : public QObject {
    Q_OBJECT
  public:
    PageAnswerWatch(QWebEngineView* view, std::function<void(qint64 silentMs)> told);

    // The view has a new page or the page a new document: a question on its way may never be
    // answered, and is asked again.
    void restart();

    static constexpr int kAskEveryMs = 1000;

  private:
    void ask();

    QWebEngineView* view_;
    std::function<void(qint64)> told_;
    QTimer timer_;
    QElapsedTimer waiting_;  // since the question on its way was asked
    int question_ = 0;       // the question whose answer counts
    bool asking_ = false;
};

}  // namespace zarvok
