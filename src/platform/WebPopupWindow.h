#pragma once

#include <QWebEngineView>

class QWebEngineProfile;

namespace zarvok {

// A window a game page opens (a pop-up, or a link or window.open that asks for a new tab). It
// browses in the opener's session, shows its page's own title, obeys the page's requests to
// move, resize and close, and belongs to the opening browser: it lies over the main window,
// hides and comes back with it, and goes with the browser, before the session's profile.
class WebPopupWindow : public QWebEngineView {
    Q_OBJECT
  public:
    WebPopupWindow(QWebEngineProfile* profile, QWidget* opener);

    // Shows the window now, or once the main window comes back when it is hidden.
    void showWithMainWindow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followGeometryRequest(const QRect& geometry);

    QWidget* mainWindow_;
    bool hiddenWithMainWindow_ = false;
};

}  // namespace zarvok
