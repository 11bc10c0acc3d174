#include "WebEngineBrowser.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "CookieRestore.h"
#include "GamePage.h"
#include "GamePageRules.h"
#include "LoadRetry.h"
#include "OwnPages.h"
#include "PageAnswerWatch.h"
#include "PageDialogLayer.h"
#include "PageRecovery.h"
#include "PageZoom.h"
#include "RendererMemoryWatch.h"
#include "StuckPageNotice.h"
#include "WebPopupWindow.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// Whether the page has a document with a body, as the page's scripts see it.
const QString kHasBody = u"!!(window.document && document.body)"_s;

// A page answers whether it may be left within milliseconds. One that has neither started
// leaving nor asked by then is busy (stuck in a script, or the engine slow): it is taken as
// left, so 关闭 does not hang on it; a "leave?" that comes later finds the pane closed and is
// answered "leave".
constexpr int kLeaveLimitMs = 1000;

bool isTrue(const QVariant& answer) {
    return answer.typeId() == QMetaType::Bool && answer.toBool();
}
}  // namespace

WebEngineBrowser::WebEngineBrowser(QWebEngineProfile* profile, NetworkWatch* network,
                                   QWidget* parent)
    : QWebEngineView(parent),
      profile_(profile),
      recovery_(new PageRecovery(this, [this] { installFreshPage(); })),
      retry_(new LoadRetry(this, network, [this] { recovery_->navigate(awaitedAddress_); })),
      memoryWatch_(new RendererMemoryWatch(this, [this](bool stop) { restartRunawayPage(stop); })),
      stuckNotice_(new StuckPageNotice(this, [this] { reopenStuckPage(); })),
      answerWatch_(new PageAnswerWatch(this, [this](qint64 silentMs) { toldSilence(silentMs); })),
      dialogs_(new PageDialogLayer(this)),
      leaveLimit_(new QTimer(this)) {
    leaveLimit_->setSingleShot(true);
    leaveLimit_->setInterval(kLeaveLimitMs);
    connect(leaveLimit_, &QTimer::timeout, this, [this] { finishLeave(true); });
    connect(this, &QWebEngineView::loadStarted, this, [this] { finishLeave(true); });
    installFreshPage();
    // The view passes on the load signals of whichever page it shows.
    connect(this, &QWebEngineView::loadStarted, this, &WebEngineBrowser::forgetBody);
    connect(this, &QWebEngineView::loadFinished, this, &WebEngineBrowser::learnBody);
    // A question to the document a load replaces may never be answered.
    connect(this, &QWebEngineView::loadStarted, answerWatch_, &PageAnswerWatch::restart);
    connect(this, &QWebEngineView::loadProgress, answerWatch_, &PageAnswerWatch::restart);
    connect(this, &QWebEngineView::loadFinished, answerWatch_, &PageAnswerWatch::restart);
}

// The page's open questions are answered while the view is whole; none are asked after.
WebEngineBrowser::~WebEngineBrowser() {
    if (page_) page_->setAsker({});
    delete dialogs_;
}

void WebEngineBrowser::installFreshPage() {
    const QPointer<QWebEnginePage> old = page_.data();
    // The old page's questions go with it.
    dialogs_->dismissAll();
    page_ = new GamePage(profile_, this);
    page_->setAsker([this](PageQuestion question) {
        // The player takes the time the question needs.
        if (question.kind == PageQuestion::Kind::Leave) leaveLimit_->stop();
        dialogs_->ask(std::move(question));
    });
    applyGamePageRules(page_);
    if (old) page_->setZoomFactor(old->zoomFactor());
    setPage(page_);
    forgetBody();
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, &WebEngineBrowser::forgetBody);
    // Visible from the start, also while the view is not shown yet: the engine would start
    // a page it believes hidden with slowed timers.
    page_->setVisible(true);
    recovery_->watch(page_);
    retry_->watch(page_);
    answerWatch_->restart();
    // The view leaves a page it was given to its owner; a stuck page goes now, and with it
    // the engine's hold on its render process.
    delete old.data();
}

// The engine keeps a page's zoom across loads; a new navigation shows the page at its
// normal size. The first request waits until the pane's logins are back in its session; of
// addresses given meanwhile, the last one is loaded.
void WebEngineBrowser::navigate(const QUrl& url) {
    // The page's open dialog is answered: the player has taken the page away.
    dialogs_->dismissAll();
    page_->leaveForLauncher(
        [this] {
            if (leaveDone_) leaveLimit_->start();
            navigate(awaitedAddress_);
        },
        [this] { finishLeave(false); });
    forgetBody();
    page()->setZoomFactor(1.0);
    awaitedAddress_ = url;
    retry_->setAddress(url);
    memoryWatch_->forgetRestarts();
    if (std::exchange(awaitingCookies_, true)) return;
    CookieRestore::whenRestored(profile_, this, [this] {
        awaitingCookies_ = false;
        recovery_->navigate(awaitedAddress_);
    });
}

void WebEngineBrowser::leavePage(const QUrl& url, std::function<void(bool left)> done) {
    // The page's open question (its "leave?" of an earlier leave too) is answered first; an
    // earlier leave still waiting is overtaken by this one.
    dialogs_->dismissAll();
    finishLeave(false);
    leaveDone_ = std::move(done);
    leaveLimit_->start();
    navigate(url);
}

void WebEngineBrowser::finishLeave(bool left) {
    leaveLimit_->stop();
    if (const auto done = std::exchange(leaveDone_, {})) done(left);
}

void WebEngineBrowser::setRendererMemoryLimit(qint64 bytes) {
    memoryWatch_->setLimit(bytes);
}

// A fresh page on the same profile keeps the session and with it the login; the old page
// goes, and with it its render process and everything it held. The other pane runs in a
// process of its own and never notices. A game that runs away again and again stops on the
// launcher's own page until 刷新.
void WebEngineBrowser::restartRunawayPage(bool stop) {
    installFreshPage();
    if (stop) {
        setHtml(memoryStoppedPage());
        return;
    }
    if (!awaitedAddress_.isEmpty()) recovery_->navigate(awaitedAddress_);
    if (restartedForMemory_) restartedForMemory_(memoryWatch_->limit());
}

// A page waiting for the player's answer to its dialog answers nothing else meanwhile, as in a
// browser: it is not stuck, and its silence counts from the answer on.
void WebEngineBrowser::toldSilence(qint64 silentMs) {
    if (silentMs > 0 && dialogs_->isAsking()) {
        answerWatch_->restart();  // which tells of no silence
        return;
    }
    stuckNotice_->tell(silentMs);
}

// As 刷新, without first asking the page that is known not to answer.
void WebEngineBrowser::reopenStuckPage() {
    if (awaitedAddress_.isEmpty() || awaitingCookies_) return;
    forgetBody();
    page()->setZoomFactor(1.0);
    memoryWatch_->forgetRestarts();
    recovery_->startAfresh(awaitedAddress_);
}

// The document is about to be replaced (or is gone): whether it has a body is asked again.
void WebEngineBrowser::forgetBody() {
    ++bodyQuestion_;
    hasBody_ = false;
}

// Asked once per finished load, so that zoom steps on a loaded page need not ask.
void WebEngineBrowser::learnBody() {
    const int question = ++bodyQuestion_;
    QPointer<WebEngineBrowser> self(this);
    page()->runJavaScript(kHasBody, [self, question](const QVariant& answer) {
        if (self && question == self->bodyQuestion_) self->hasBody_ = isTrue(answer);
    });
}

// The engine's own page zoom scales layout, drawing and pointer input together, so a click
// lands where the player sees it. It is applied only to a page that has a document with a
// body. A loaded page known to have one takes it at once, so the zoom follows the slider;
// otherwise (loading, replaced, no body seen) the page is asked first. Of requests given
// while the page is asked, only the last one given is applied, and each answer belongs to
// its own request.
void WebEngineBrowser::setPageZoom(double factor, std::function<void(bool applied)> done) {
    const double zoom = enginePageZoom(factor);
    const int request = ++zoomRequest_;
    if (hasBody_) {
        page()->setZoomFactor(zoom);
        done(true);
        return;
    }
    QPointer<WebEngineBrowser> self(this);
    page()->runJavaScript(kHasBody,
                          [self, zoom, request, done = std::move(done)](const QVariant& answer) {
                              if (!self) return;
                              const bool hasBody = isTrue(answer);
                              if (hasBody && request == self->zoomRequest_)
                                  self->page()->setZoomFactor(zoom);
                              done(hasBody);
                          });
}

// Hiding the view (its window hidden or minimised) would tell the engine the page is hidden,
// and the engine then slows the game's timers and reports it "hidden". The page is kept
// visible, so its timers run at their rate; while its view is hidden the engine draws hardly
// any frames.
void WebEngineBrowser::hideEvent(QHideEvent* event) {
    // Not QWebEngineView's own step, which tells the page it is hidden: even when made
    // visible again at once, the page has seen a change to "hidden".
    QWidget::hideEvent(event);
    if (!page()->isVisible()) page()->setVisible(true);
}

// The page takes the presses on its place. While it has nothing drawn (its render process
// just ended) they come to the view itself; they end here instead of reaching the window
// beneath, where a press moves the window.
void WebEngineBrowser::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// Tab past the page's last element (Shift+Tab before its first) makes the engine hand the
// focus on to the window's next control. While the page is on screen the keyboard stays
// with the game: the focus stays here, and the next Tab starts the page's own order again
// from its other end. A page leaving the screen (disabled, hidden) lets the focus go.
bool WebEngineBrowser::focusNextPrevChild(bool next) {
    if (isEnabled() && isVisible()) return true;
    return QWebEngineView::focusNextPrevChild(next);
}

QWebEngineView* WebEngineBrowser::createWindow(QWebEnginePage::WebWindowType) {
    // Also a new tab opens a window of its own, so the game stays in the pane.
    auto* popup = new WebPopupWindow(page()->profile(), this);
    popup->showWithOwner();
    return popup;
}

}  // namespace zarvok
