#include "WebEngineBrowser.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "PageRecovery.h"
#include "WebPopupWindow.h"

namespace zarvok {

WebEngineBrowser::WebEngineBrowser(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent),
      profile_(profile),
      recovery_(new PageRecovery(this, [this] { installFreshPage(); })) {
    installFreshPage();
}

void WebEngineBrowser::installFreshPage() {
    const QPointer<QWebEnginePage> old = page_;
    page_ = new QWebEnginePage(profile_, this);
    if (old) page_->setZoomFactor(old->zoomFactor());
    setPage(page_);
    recovery_->watch(page_);
    // The view leaves a page it was given to its owner; a stuck page goes now, and with it
    // the engine's hold on its render process.
    delete old.data();
}

void WebEngineBrowser::navigate(const QUrl& url) {
    recovery_->navigate(url);
}

void WebEngineBrowser::setBodyZoom(double factor, std::function<void(bool applied)> done) {
    // The factor is written as a number; the script answers true only when a body took it.
    // Scripts of one page run in the order they were given, so of a burst of requests the
    // last one given is the last one applied, and each answer belongs to its own request.
    const QString script =
        QStringLiteral(
            "(function(f){var d=window.document;if(!d||!d.body||!d.body.style)return false;"
            "d.body.style.zoom=f;return true;})(%1)")
            .arg(factor, 0, 'g', 17);
    QPointer<WebEngineBrowser> self(this);
    page()->runJavaScript(script, [self, done = std::move(done)](const QVariant& result) {
        if (self) done(result.typeId() == QMetaType::Bool && result.toBool());
    });
}

QWebEngineView* WebEngineBrowser::createWindow(QWebEnginePage::WebWindowType) {
    // Also a new tab opens a window of its own, so the game stays in the pane.
    auto* popup = new WebPopupWindow(page()->profile(), this);
    popup->showWithOwner();
    return popup;
}

}  // namespace zarvok
