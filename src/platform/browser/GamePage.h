#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>
#include <functional>

#include "PageQuestion.h"

namespace zarvok {

class PageDialogRequests;

// A page of the launcher (a pane's game or one of its pop-ups) that never holds the launcher:
// - its alert, confirm and prompt ask the player over its own view (see PageDialogRequests);
//   where the engine's own dialog is asked for instead, it is answered at once (an alert is
//   still shown, a confirm or prompt is cancelled), because the engine waits for that answer
//   with every page of the launcher held;
// - from the third dialog in quick succession the player may stop its further dialogs until
//   it loads again, as browsers offer;
// - a "leave this page?" handler is asked through the player when the launcher itself takes the
//   page away (关闭, 刷新): the engine is told "stay" at once, and once the player agrees the
//   launcher's navigation is given again and let through. Leaving by the page's own doing is
//   not held;
// - a link or navigation to another program's address (mailto:, weixin:, ...) opens nothing
//   until the player has agreed, told which program the desktop would open it with.
class GamePage : public QWebEnginePage {
    Q_OBJECT
  public:
    GamePage(QWebEngineProfile* profile, QObject* parent);
    ~GamePage() override;

    // Who shows the page's questions to the player (its view's PageDialogLayer).
    void setAsker(std::function<void(PageQuestion)> asker) { asker_ = std::move(asker); }
    // A dialog of the page's script; `answer` runs once, also when the page is taken away,
    // `stopped` true once the player has stopped the page's dialogs.
    using DialogAnswer = std::function<void(bool accepted, const QString& text, bool stopped)>;
    void askPlayer(PageQuestion::Kind kind, const QString& text, const QString& value,
                   DialogAnswer answer);

    // The launcher is about to navigate the page away; a "leave this page?" of the page is
    // then asked through the player. `agreed` runs when the player agreed (the launcher
    // navigates again, and this time the page is left), `kept` when the player kept the page.
    void leaveForLauncher(std::function<void()> agreed, std::function<void()> kept);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& value,
                          QString* result) override;

  private:
    bool answerLeave();
    void askAboutOtherProgram(const QUrl& url);

    QString token_;
    QPointer<PageDialogRequests> requests_;
    std::function<void(PageQuestion)> asker_;
    // Dialogs in quick succession, and whether the player stopped them until the next load.
    QElapsedTimer lastDialogEnd_;
    int dialogsInRow_ = 0;
    bool dialogsStopped_ = false;
    // The launcher's navigation away, while it may still meet the page's "leave?".
    bool launcherLeaving_ = false;
    bool leaveAgreed_ = false;
    std::function<void()> leaveAgreedThen_, leaveKeptThen_;
};

}  // namespace zarvok
