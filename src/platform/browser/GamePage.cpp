#include "GamePage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "OtherProgram.h"
#include "PageDialogRequests.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// A dialog this soon after the page's last one ended follows it "in quick succession".
constexpr qint64 kSuccessionMs = 1000;
// From this dialog in a row on, the player may stop the page's dialogs.
constexpr int kDialogsBeforeOffer = 3;

// Addresses the engine shows itself; every other scheme belongs to another program.
bool isPageAddress(const QUrl& url) {
    static const QStringList schemes{u"http"_s, u"https"_s, u"about"_s,      u"data"_s,
                                     u"blob"_s, u"file"_s,  u"filesystem"_s, u"chrome-error"_s,
                                     u"qrc"_s,  u"ws"_s,    u"wss"_s};
    return url.scheme().isEmpty() || schemes.contains(url.scheme().toLower());
}

// The text the engine gives a page's "leave this page?" in place of the page's own.
QString engineLeaveText() {
    return QCoreApplication::translate(
        "QWebEnginePage",
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

}  // namespace

GamePage::GamePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent),
      token_(QUuid::createUuid().toString(QUuid::Id128)),
      requests_(PageDialogRequests::of(profile)) {
    requests_->add(token_, this);
    QWebEngineScript dialogs;
    dialogs.setName(u"zarvok-dialogs"_s);
    dialogs.setInjectionPoint(QWebEngineScript::DocumentCreation);
    dialogs.setWorldId(QWebEngineScript::MainWorld);
    dialogs.setRunsOnSubFrames(true);
    dialogs.setSourceCode(PageDialogRequests::pageScript(token_));
    scripts().insert(dialogs);
    // A new load starts the page's dialogs afresh.
    connect(this, &QWebEnginePage::loadStarted, this, [this] {
        dialogsStopped_ = false;
        dialogsInRow_ = 0;
    });
    // The launcher's navigation has ended: a later "leave?" is the page's own doing.
    connect(this, &QWebEnginePage::loadFinished, this, [this] {
        launcherLeaving_ = false;
        leaveAgreed_ = false;
    });
}

GamePage::~GamePage() {
    if (requests_) requests_->remove(token_);
}

void GamePage::askPlayer(PageQuestion::Kind kind, const QString& text, const QString& value,
                         DialogAnswer answer) {
    if (dialogsStopped_ || !asker_) {
        answer(false, {}, dialogsStopped_);
        return;
    }
    const bool inRow = lastDialogEnd_.isValid() && lastDialogEnd_.elapsed() < kSuccessionMs;
    dialogsInRow_ = inRow ? dialogsInRow_ + 1 : 1;
    QPointer<GamePage> self(this);
    asker_({.kind = kind,
            .text = text,
            .value = value,
            .offerToStop = dialogsInRow_ >= kDialogsBeforeOffer,
            .answer = [self, answer](bool accepted, const QString& typed, bool stop) {
                if (self) {
                    self->lastDialogEnd_.start();
                    if (stop) self->dialogsStopped_ = true;
                }
                answer(accepted, typed, stop);
            }});
}

void GamePage::leaveForLauncher(std::function<void()> agreed, std::function<void()> kept) {
    launcherLeaving_ = true;
    leaveAgreedThen_ = std::move(agreed);
    leaveKeptThen_ = std::move(kept);
}

// The engine waits for the answer with every page held, so it is given at once: "stay", and
// the player is asked; a "leave" of the player lets the launcher's next navigation through.
bool GamePage::answerLeave() {
    if (std::exchange(leaveAgreed_, false) || !launcherLeaving_ || !asker_) return true;
    launcherLeaving_ = false;
    QPointer<GamePage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->asker_) return;
        self->asker_({.kind = PageQuestion::Kind::Leave,
                      .text = {},
                      .value = {},
                      .offerToStop = false,
                      .answer = [self](bool leave, const QString&, bool) {
                          if (!self) return;
                          self->leaveAgreed_ = leave;
                          if (const auto then =
                                  leave ? self->leaveAgreedThen_ : self->leaveKeptThen_)
                              then();
                      }});
    });
    return false;
}

bool GamePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isPageAddress(url)) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    askAboutOtherProgram(url);
    return false;
}

// Which program the desktop would start is asked first (never waiting on the interface
// thread); then the player.
void GamePage::askAboutOtherProgram(const QUrl& url) {
    QPointer<GamePage> self(this);
    findOtherProgram(url.scheme(), this, [self, url](const QString& program) {
        if (!self || !self->asker_) return;
        self->asker_({.kind = PageQuestion::Kind::OtherProgram,
                      .text = url.toString(),
                      .value = program,
                      .offerToStop = false,
                      .answer = [url](bool open, const QString&, bool) {
                          if (open) QDesktopServices::openUrl(url);
                      }});
    });
}

void GamePage::javaScriptAlert(const QUrl&, const QString& message) {
    askPlayer(PageQuestion::Kind::Alert, message, {}, [](bool, const QString&, bool) {});
}

bool GamePage::javaScriptConfirm(const QUrl&, const QString& message) {
    if (message == engineLeaveText()) return answerLeave();
    askPlayer(PageQuestion::Kind::Alert, message, {}, [](bool, const QString&, bool) {});
    return false;
}

bool GamePage::javaScriptPrompt(const QUrl&, const QString& message, const QString&, QString*) {
    askPlayer(PageQuestion::Kind::Alert, message, {}, [](bool, const QString&, bool) {});
    return false;
}

}  // namespace zarvok
