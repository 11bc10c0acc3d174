#include "HttpCacheClear.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

const QString kCleared = u"zarvok-http-cache-cleared"_s;

// Runs in the tools page before its own document: keeps the tools' program from loading (its
// script and style elements lose their sources before they start) and takes the engine's
// answers in its place, telling on the console when the cache clear is answered.
const QString kToolsStandIn =
    uR"(
new MutationObserver((changes) => {
    for (const change of changes)
        for (const node of change.addedNodes)
            if (node.tagName === 'SCRIPT' || node.tagName === 'LINK') {
                node.type = 'none/none';
                node.removeAttribute('src');
                node.removeAttribute('href');
            }
}).observe(document, {childList: true, subtree: true});
window.DevToolsAPI = {
    dispatchMessage(message) {
        const answer = typeof message === 'string' ? JSON.parse(message) : message;
        if (answer.id === 1) console.log('%1');
    },
    dispatchMessageChunk(message) { this.dispatchMessage(message); },
    embedderMessageAck() {},
};
)"_s.arg(kCleared);

// The protocol message, as the tools' program hands it to the engine.
const QString kClearBrowserCache =
    uR"(
DevToolsHost.sendMessageToEmbedder(JSON.stringify({
    id: 0,
    method: 'dispatchProtocolMessage',
    params: [JSON.stringify({id: 1, method: 'Network.clearBrowserCache'})],
}));
)"_s;

}  // namespace

class HttpCacheClear::ToolsPage : public QWebEnginePage {
  public:
    ToolsPage(QWebEngineProfile* profile, std::function<void()> answered)
        : QWebEnginePage(profile), answered_(std::move(answered)) {
        QWebEngineScript standIn;
        standIn.setInjectionPoint(QWebEngineScript::DocumentCreation);
        standIn.setWorldId(QWebEngineScript::MainWorld);
        standIn.setSourceCode(kToolsStandIn);
        scripts().insert(standIn);
    }

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        if (message == kCleared) answered_();
    }

  private:
    std::function<void()> answered_;
};

HttpCacheClear::HttpCacheClear(QWebEngineProfile* profile) : profile_(profile) {
    answerLimit_.setSingleShot(true);
    answerLimit_.setInterval(kAnswerLimitMs);
    connect(&answerLimit_, &QTimer::timeout, this, &HttpCacheClear::gaveUp);
}

HttpCacheClear::~HttpCacheClear() {
    if (inspected_) inspected_->setDevToolsPage(nullptr);
}

void HttpCacheClear::start(std::function<void(bool cleared)> done) {
    if (inspected_) {
        again_.push_back(std::move(done));
        return;
    }
    waiting_.push_back(std::move(done));
    begin();
}

QString HttpCacheClear::clearRequest() const {
    return kClearBrowserCache;
}

void HttpCacheClear::begin() {
    ++run_;
    answerLimit_.start();
    inspected_ = std::make_unique<QWebEnginePage>(profile_);
    connect(inspected_.get(), &QWebEnginePage::loadFinished, this, &HttpCacheClear::inspectedLoaded,
            Qt::SingleShotConnection);
    inspected_->setUrl(QUrl(u"about:blank"_s));
}

// The tools attach to a page that has a document.
void HttpCacheClear::inspectedLoaded() {
    tools_ = std::make_unique<ToolsPage>(profile_, [this, run = run_] {
        // Not from within the page's own call.
        QTimer::singleShot(0, this, [this, run] { answered(run); });
    });
    connect(tools_.get(), &QWebEnginePage::loadFinished, this, &HttpCacheClear::toolsLoaded,
            Qt::SingleShotConnection);
    inspected_->setDevToolsPage(tools_.get());
}

void HttpCacheClear::toolsLoaded() {
    tools_->runJavaScript(clearRequest());
}

void HttpCacheClear::answered(int run) {
    if (!inspected_ || run != run_) return;
    answerLimit_.stop();
    inspected_->setDevToolsPage(nullptr);
    tools_.reset();
    inspected_.reset();
    for (auto& done : std::exchange(waiting_, {})) done(true);
    waiting_ = std::exchange(again_, {});
    if (!waiting_.empty()) begin();
}

// Without an answer the pages go, so that nothing of this clear stays behind; those asking
// meanwhile learn that it did not happen, and the next clear starts afresh.
void HttpCacheClear::gaveUp() {
    if (inspected_) inspected_->setDevToolsPage(nullptr);
    tools_.reset();
    inspected_.reset();
    std::vector<std::function<void(bool)>> told = std::exchange(waiting_, {});
    for (auto& done : std::exchange(again_, {})) told.push_back(std::move(done));
    for (auto& done : told) done(false);
}

}  // namespace zarvok
