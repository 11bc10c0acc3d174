#include "WebEngineBrowser.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace zarvok {

WebEngineBrowser::WebEngineBrowser(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent) {
    setPage(new QWebEnginePage(profile, this));
}

void WebEngineBrowser::navigate(const QUrl& url) {
    load(url);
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

QWebEngineView* WebEngineBrowser::createWindow(QWebEnginePage::WebWindowType type) {
    // Pop-ups of a game page stay in the pane's session, so the login is kept.
    if (type == QWebEnginePage::WebBrowserTab || type == QWebEnginePage::WebBrowserBackgroundTab)
        return this;
    auto* popup = new QWebEngineView();
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setPage(new QWebEnginePage(page()->profile(), popup));
    popup->setWindowTitle(window()->windowTitle());
    popup->resize(800, 600);
    connect(popup->page(), &QWebEnginePage::windowCloseRequested, popup, &QWidget::close);
    popup->show();
    return popup;
}

}  // namespace zarvok
