#include "WebPopupWindow.h"

#include <QEvent>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "GamePageRules.h"

namespace zarvok {

WebPopupWindow::WebPopupWindow(QWebEngineProfile* profile, QWidget* opener)
    : QWebEngineView(opener), ownerWindow_(opener->window()) {
    // A window of its own, owned by the opener's window: the window manager keeps it over that
    // window, and it is destroyed with the opener.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* popupPage = new QWebEnginePage(profile, this);
    applyGamePageRules(popupPage);
    setPage(popupPage);
    resize(800, 600);  // until the page asks for a size
    connect(page(), &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(page(), &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    connect(page(), &QWebEnginePage::geometryChangeRequested, this,
            &WebPopupWindow::followGeometryRequest);
    ownerWindow_->installEventFilter(this);
}

void WebPopupWindow::showWithOwner() {
    if (ownerWindow_->isVisible())
        show();
    else
        hiddenWithOwner_ = true;
}

QWebEngineView* WebPopupWindow::createWindow(QWebEnginePage::WebWindowType) {
    auto* popup = new WebPopupWindow(page()->profile(), this);
    popup->showWithOwner();
    return popup;
}

void WebPopupWindow::followGeometryRequest(const QRect& geometry) {
    // The page measures its window as the view it sees, without the window manager's frame.
    setGeometry(geometry);
}

bool WebPopupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ownerWindow_) {
        if (event->type() == QEvent::Hide && isVisible()) {
            hiddenWithOwner_ = true;
            hide();
        } else if (event->type() == QEvent::Show && hiddenWithOwner_) {
            hiddenWithOwner_ = false;
            show();
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}

}  // namespace zarvok
