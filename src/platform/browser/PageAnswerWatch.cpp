/*
 * Polls the view's page once a second with a trivial script run in the application world. While a
 * poll is unanswered, each tick reports how long it has waited; an answer or a restart reports 0.
 * The question_ counter tags each poll, so an answer to a poll that restart has replaced is
 * ignored.
 */
#include "PageAnswerWatch.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace zarvok {

using namespace Qt::StringLiterals;

PageAnswerWatch::PageAnswerWatch(QWebEngineView* view, std::function<void(qint64 silentMs)> told)
    : QObject(view), view_(view), told_(std::move(told)) {
    timer_.setInterval(kAskEveryMs);
    connect(&timer_, &QTimer::timeout, this, &PageAnswerWatch::ask);
    timer_.start();
}

void PageAnswerWatch::restart() {
    ++question_;
    asking_ = false;
    told_(0);
}

void PageAnswerWatch::ask() {
    QWebEnginePage* page = view_->page();
    if (!page || page->renderProcessPid() == 0) {
        restart();
        return;
    }
    if (asking_) {
        told_(waiting_.elapsed());
        return;
    }
    asking_ = true;
    waiting_.start();
    const int question = ++question_;
    QPointer<PageAnswerWatch> self(this);
    page->runJavaScript(u"0"_s, QWebEngineScript::ApplicationWorld,
                        [self, question](const QVariant&) {
                            // If the watch is destroyed before the engine runs this callback, the
                            // QPointer is null. A question number that no longer matches means
                            // restart came in between.
                            if (!self || question != self->question_) return;
                            self->asking_ = false;
                            self->told_(0);
                        });
}

}  // namespace zarvok
