#include "PageRecovery.h"

#include <QPointer>
#include <QWebEngineView>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The launcher's own page, in its own words, for a game it no longer restarts by itself: what
// happened, and what brings the game back.
const char kStoppedPage[] = R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>游戏页面已停止</title>
<style>
html, body { height: 100%; margin: 0; }
body { display: flex; align-items: center; justify-content: center; background: #eef4fb;
       color: #1f2d3d; font: 15px "Microsoft YaHei", "Noto Sans CJK SC", sans-serif; }
.notice { max-width: 520px; padding: 28px 36px; background: #ffffff;
          border: 1px solid #9cc3ea; border-radius: 6px; text-align: center; }
h1 { margin: 0 0 14px; font-size: 20px; font-weight: normal; color: #1c64b8; }
p { margin: 8px 0; line-height: 1.6; }
</style></head>
<body><div class="notice">
<h1>游戏页面已停止</h1>
<p>游戏页面在短时间内接连意外停止运行，登陆器不再自动重新打开它。</p>
<p>点击窗口上方的“刷新”，即可重新开始游戏。</p>
</div></body></html>
)";
}  // namespace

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

void PageRecovery::load() {
    view_->load(address_);
}

void PageRecovery::showStoppedPage() {
    view_->setHtml(QString::fromUtf8(kStoppedPage));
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
