#pragma once

#include <QWidget>
#include <deque>

#include "PageQuestion.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvok {

// The questions of a view's page, shown over that view only, one at a time, in the launcher's
// words and look: the page beneath is dimmed and takes no input meanwhile; every other window,
// pane and button of the launcher goes on. Questions wait while the view is not on screen (a
// closed pane, the other tab), as a browser's dialog waits on its tab; a page's "leave?" asked
// while its view is not on screen is answered "leave" at once, as the launcher's own close
// asked it. Enter answers with the first button, Escape with the second.
class PageDialogLayer : public QWidget {
    Q_OBJECT
  public:
    // Lies over `view`, at its size, and goes with it.
    explicit PageDialogLayer(QWidget* view);
    ~PageDialogLayer() override;

    void ask(PageQuestion question);
    // Answers every question "cancel" (OK for an alert): the page is being taken away.
    void dismissAll();
    bool isAsking() const { return !questions_.empty(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool isOnScreen() const;
    void takeFocus();
    void showFirst();
    void answer(bool accepted);
    void place();

    QWidget* box_;
    QLabel* caption_;
    QLabel* message_;
    QLineEdit* input_;
    QCheckBox* stop_;
    QPushButton* accept_;
    QPushButton* reject_;
    std::deque<PageQuestion> questions_;
};

}  // namespace zarvok
