#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace zarvok {

// Said over a pane whose page has not answered for a while: the page may be busy or stuck in
// a script. The player may wait (said again if the page still has not answered a while
// later) or open the game again in a fresh page of the same session, which keeps the login.
// It lies over the view and goes by itself once the page answers. Not a message box: the
// other pane, the tabs and the window's buttons go on working, and an unseen pane shows it
// once it comes into sight. Its buttons are worked by the mouse, as the main window's are.
class StuckPageNotice : public QWidget {
    Q_OBJECT
  public:
    // `reopen` opens the game again. The notice covers `view` and follows its size.
    StuckPageNotice(QWidget* view, std::function<void()> reopen);

    // How long the page has not answered; 0 once it answers.
    void tell(qint64 silentMs);

    static constexpr int kSaidAfterMs = 5000;  // "a few seconds"; a busy game answers sooner
    static constexpr int kWaitMoreMs = 15000;  // after 等待, said again past this

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void cover();

    QLabel* said_;
    qint64 sayAfterMs_ = kSaidAfterMs;
};

}  // namespace zarvok
