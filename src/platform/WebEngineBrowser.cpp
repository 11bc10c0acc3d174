#include "WebEngineBrowser.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "GamePageRules.h"
#include "PageRecovery.h"
#include "PageZoom.h"
#include "WebPopupWindow.h"

namespace zarvok {

using namespace Qt::StringLiterals;

WebEngineBrowser::WebEngineBrowser(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent),
      profile_(profile),
      recovery_(new PageRecovery(this, [this] { installFreshPage(); })) {
    installFreshPage();
}

void WebEngineBrowser::installFreshPage() {
    const QPointer<QWebEnginePage> old = page_;
    page_ = new QWebEnginePage(profile_, this);
    applyGamePageRules(page_);
    if (old) page_->setZoomFactor(old->zoomFactor());
    setPage(page_);
    // Visible from the start, also while the view is not shown yet: the engine would start
    // a page it believes hidden with slowed timers.
    page_->setVisible(true);
    recovery_->watch(page_);
    // The view leaves a page it was given to its owner; a stuck page goes now, and with it
    // the engine's hold on its render process.
    delete old.data();
}

// The engine keeps a page's zoom across loads; a new navigation shows the page at its
// normal size.
void WebEngineBrowser::navigate(const QUrl& url) {
    page()->setZoomFactor(1.0);
    recovery_->navigate(url);
}

// The engine's own page zoom scales layout, drawing and pointer input together, so a click
// lands where the player sees it. It is applied only to a page that has a document with a
// body. Scripts of one page answer in the order they were given, so of a burst of requests
// the last one given is the last one applied, and each answer belongs to its own request.
void WebEngineBrowser::setPageZoom(double factor, std::function<void(bool applied)> done) {
    const double zoom = enginePageZoom(factor);
    QPointer<WebEngineBrowser> self(this);
    page()->runJavaScript(u"!!(window.document && document.body)"_s,
                          [self, zoom, done = std::move(done)](const QVariant& result) {
                              if (!self) return;
                              const bool hasBody =
                                  result.typeId() == QMetaType::Bool && result.toBool();
                              if (hasBody) self->page()->setZoomFactor(zoom);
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

QWebEngineView* WebEngineBrowser::createWindow(QWebEnginePage::WebWindowType) {
    // Also a new tab opens a window of its own, so the game stays in the pane.
    auto* popup = new WebPopupWindow(page()->profile(), this);
    popup->showWithOwner();
    return popup;
}

}  // namespace zarvok
