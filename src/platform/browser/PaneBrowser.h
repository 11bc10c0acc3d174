#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "Browser.h"
#include "WebEngineBrowser.h"

class QWebEngineProfile;

namespace zarvok {

// The browser control of a game pane as the launcher sees it: it shows while the pane is
// open and hides while it is closed or on the other tab. The game itself runs in a
// WebEngineBrowser that always stays shown: over the control's place on its window while the
// control is visible, behind the pane's artwork otherwise, and in a window of its own that
// never reaches the screen while the control's window is hidden (tray, floating window). The
// engine slows down pages it believes hidden, so the game never is, whatever the pane shows.
// Only a page the player sees takes the focus, keys and clicks; coming into sight, it takes the
// focus.
//
// The engine starts with the first navigation, so a window that holds this control paints
// before the engine is up.
class PaneBrowser : public QWidget, public Browser {
    Q_OBJECT
  public:
    // `profile` is asked for the pane's session when the engine starts.
    // `network` tells when the network comes back (may be null); it outlives the control.
    PaneBrowser(std::function<QWebEngineProfile*()> profile, NetworkWatch* network,
                QWidget* parent);
    ~PaneBrowser() override;

    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override;
    void leavePage(const QUrl& url, std::function<void(bool left)> done) override;
    void setPageZoom(double factor, std::function<void(bool applied)> done) override;
    void onRestartedForMemory(std::function<void(qint64 limit)> restarted) override;
    // What the page's render process may hold before the page is started again.
    void setRendererMemoryLimit(qint64 bytes);

    // The view that runs the page; null before the first navigation.
    WebEngineBrowser* view() const { return view_; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    WebEngineBrowser* startView();
    void followControl();
    void watchWindow();
    QWidget* keeper();
    QWidget* holder(QWidget* host);

    std::function<QWebEngineProfile*()> profile_;
    NetworkWatch* network_;
    std::function<void(qint64)> restartedForMemory_;
    qint64 memoryLimit_ = 0;  // 0: the watch's own
    QPointer<WebEngineBrowser> view_;
    QPointer<QWidget> watchedWindow_;
    std::unique_ptr<QWidget> keeper_;  // holds the view while its window is hidden
    QPointer<QWidget> holder_;         // on the window: clips the view to the control's place
};

}  // namespace zarvok
