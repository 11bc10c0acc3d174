#include "PageRecovery.h"

#include <QPointer>
#include <QWebEngineView>

#include "OwnPages.h"

namespace zarvok {

using namespace Qt::StringLiterals;

PageRecovery::PageRecovery(QWebEngineView* view, std::function<void()> replacePage)
    : QObject(view), view_(view), replacePage_(std::move(replacePage)) {
    answerTimer_.setSingleShot(true);
    answerTimer_.setInterval(kAnswerMs);
    connect(&answerTimer_, &QTimer::timeout, this, &PageRecovery::pageDidNotAnswer);
}

void PageRecovery::watch(QWebEnginePage* page) {
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this, page](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (page == view_->page()) renderProcessEnded(status);
            });
}

void PageRecovery::navigate(const QUrl& url) {
    address_ = url;
    // A question already on its way keeps its deadline, so repeated clicks cannot put the
    // replacement off for ever.
    if (answerTimer_.isActive()) return;
    QWebEnginePage* page = view_->page();
    // Without a running render process (none started yet, or it ended) nothing can be stuck.
    if (page->renderProcessPid() == 0) {
        load();
        return;
    }
    const int probe = ++probe_;
    answerTimer_.start();
    QPointer<PageRecovery> self(this);
    page->runJavaScript(u"0"_s, [self, probe](const QVariant&) {
        if (!self || probe != self->probe_ || !self->answerTimer_.isActive()) return;
        self->answerTimer_.stop();
        self->load();
    });
}

void PageRecovery::startAfresh(const QUrl& url) {
    address_ = url;
    answerTimer_.stop();
    pageDidNotAnswer();
}

void PageRecovery::load() {
    view_->load(address_);
}

void PageRecovery::showStoppedPage() {
    view_->setHtml(stoppedPage());
}

void PageRecovery::pageDidNotAnswer() {
    ++probe_;
    replacePage_();
    load();
}

void PageRecovery::renderProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status) {
    if (status == QWebEnginePage::NormalTerminationStatus || address_.isEmpty()) return;
    // A navigation that was waiting for the ended page goes ahead at once.
    const bool navigationWaiting = answerTimer_.isActive();
    answerTimer_.stop();
    ++probe_;
    bool repeated = false;
    if (!navigationWaiting) {
        repeated = lastEnd_.isValid() && lastEnd_.elapsed() < kRepeatedEndMs;
        if (!repeated) lastEnd_.start();
    }
    // Not from inside the engine's notification.
    QTimer::singleShot(0, this, repeated ? &PageRecovery::showStoppedPage : &PageRecovery::load);
}

}  // namespace zarvok
