#pragma once

#include <QWebEngineView>

class QWebEngineProfile;

namespace zarvok {

// A window a game page opens (a pop-up, or a link or window.open that asks for a new tab). It
// browses in the opener's session, shows its page's own title, opens in the middle of the
// screen, obeys the page's requests to move, resize and close as far as the screen's
// available area allows, and belongs to its opener: it lies over the opener's window (the
// main window for a pane's page), hides and comes back with that window, and is destroyed
// with the opener, before the session's profile.
class WebPopupWindow : public QWebEngineView {
    Q_OBJECT
  public:
    WebPopupWindow(QWebEngineProfile* profile, QWidget* opener);

    // Shows the window now, or once the owner window comes back when that is hidden.
    void showWithOwner();

  protected:
    // A window this one's page opens is a pop-up of its own, owned by this one.
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void followGeometryRequest(const QRect& geometry);
    // Gives the window `wanted`'s size and place (or its size in the middle, when `centred`),
    // kept inside the available area of the opener's screen.
    void fitOnScreen(const QRect& wanted, bool centred);

    QWidget* ownerWindow_;
    bool hiddenWithOwner_ = false;
    bool framed_ = false;  // fitted again once its frame is known
};

}  // namespace zarvok
