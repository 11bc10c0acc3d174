#pragma once

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <functional>

class QWebEngineProfile;

namespace zarvok {

class GamePage;
class LoadRetry;
class PageDialogLayer;
class NetworkWatch;
class PageAnswerWatch;
class PageRecovery;
class RendererMemoryWatch;
class StuckPageNotice;

// The view that runs a game pane's page, on the pane's own profile; PaneBrowser places it.
class WebEngineBrowser : public QWebEngineView {
    Q_OBJECT
  public:
    // `network` tells when the network comes back; it outlives the view (may be null).
    WebEngineBrowser(QWebEngineProfile* profile, NetworkWatch* network, QWidget* parent);
    ~WebEngineBrowser() override;

    // As Browser::navigate and Browser::setPageZoom.
    void navigate(const QUrl& url);
    void leavePage(const QUrl& url, std::function<void(bool left)> done);
    void setPageZoom(double factor, std::function<void(bool applied)> done);
    // As Browser::onRestartedForMemory.
    void onRestartedForMemory(std::function<void(qint64 limit)> restarted) {
        restartedForMemory_ = std::move(restarted);
    }
    void setRendererMemoryLimit(qint64 bytes);

  protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Gives the view a new page on the pane's profile in place of the current one.
    void installFreshPage();
    void forgetBody();
    void restartRunawayPage(bool stop);
    void reopenStuckPage();
    void toldSilence(qint64 silentMs);
    void learnBody();
    void finishLeave(bool left);

    QWebEngineProfile* profile_;
    PageRecovery* recovery_;
    LoadRetry* retry_;
    RendererMemoryWatch* memoryWatch_;
    StuckPageNotice* stuckNotice_;
    PageAnswerWatch* answerWatch_;
    std::function<void(qint64)> restartedForMemory_;
    PageDialogLayer* dialogs_;  // the page's questions to the player, over the view
    QPointer<GamePage> page_;   // the page this view made and owns
    bool hasBody_ = false;      // the loaded document is known to have a body
    int bodyQuestion_ = 0;      // the question about the body whose answer counts
    int zoomRequest_ = 0;       // the last zoom request given
    QUrl awaitedAddress_;       // to load once the session's cookies are back
    bool awaitingCookies_ = false;
    std::function<void(bool)> leaveDone_;  // told whether the launcher's leave went through
    QTimer* leaveLimit_;
};

}  // namespace zarvok
