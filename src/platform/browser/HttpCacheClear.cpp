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

HttpCacheClear::HttpCacheClear(QWebEngineProfile* profile) : profile_(profile) {}

HttpCacheClear::~HttpCacheClear() {
    if (inspected_) inspected_->setDevToolsPage(nullptr);
}

void HttpCacheClear::start() {
    if (inspected_) {
        again_ = true;
        return;
    }
    inspected_ = std::make_unique<QWebEnginePage>(profile_);
    connect(inspected_.get(), &QWebEnginePage::loadFinished, this, &HttpCacheClear::inspectedLoaded,
            Qt::SingleShotConnection);
    inspected_->setUrl(QUrl(u"about:blank"_s));
}

// The tools attach to a page that has a document.
void HttpCacheClear::inspectedLoaded() {
    tools_ = std::make_unique<ToolsPage>(profile_, [this] {
        // Not from within the page's own call.
        QTimer::singleShot(0, this, &HttpCacheClear::answered);
    });
    connect(tools_.get(), &QWebEnginePage::loadFinished, this, &HttpCacheClear::toolsLoaded,
            Qt::SingleShotConnection);
    inspected_->setDevToolsPage(tools_.get());
}

void HttpCacheClear::toolsLoaded() {
    tools_->runJavaScript(kClearBrowserCache);
}

void HttpCacheClear::answered() {
    if (!inspected_) return;
    inspected_->setDevToolsPage(nullptr);
    tools_.reset();
    inspected_.reset();
    if (std::exchange(again_, false)) start();
}

}  // namespace zarvok
