#include "WebPopupWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWindow>

#include "GamePage.h"
#include "GamePageRules.h"
#include "PageDialogLayer.h"
#include "platform/ScreenPlace.h"

namespace zarvok {

namespace {
constexpr QSize kFirstSize(800, 600);
// Long enough for a window manager to frame a new window.
constexpr int kFrameWaitMs = 300;
}  // namespace

WebPopupWindow::WebPopupWindow(QWebEngineProfile* profile, QWidget* opener)
    : QWebEngineView(opener), ownerWindow_(opener->window()) {
    // A window of its own, owned by the opener's window: the window manager keeps it over that
    // window, and it is destroyed with the opener.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* popupPage = new GamePage(profile, this);
    auto* dialogs = new PageDialogLayer(this);
    popupPage->setAsker([dialogs = QPointer(dialogs)](PageQuestion question) {
        if (dialogs) dialogs->ask(std::move(question));
    });
    applyGamePageRules(popupPage);
    setPage(popupPage);
    // Until the page asks for a size: in the middle of the screen the opener is on, no larger
    // than its available area, as every window of the launcher is placed.
    fitOnScreen(QRect(QPoint(), kFirstSize), true);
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
    fitOnScreen(geometry, false);
}

// A size or place that does not fit the available area is cut to it and moved as little as
// keeps the window inside, its title row first. The window manager's frame counts, once the
// window has one.
void WebPopupWindow::fitOnScreen(const QRect& wanted, bool centred) {
    QScreen* screen = ownerWindow_->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        setGeometry(wanted);
        return;
    }
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    const QSize size = wanted.size().boundedTo(area.size());
    const QPoint place =
        centred ? centredWithin(area, size) : placeWithin(area, wanted.topLeft(), size);
    setGeometry(QRect(place, size));
}

// The frame comes with the first showing, a moment after it on some desktops: the window is
// fitted again with it, where it no longer fits.
void WebPopupWindow::showEvent(QShowEvent* event) {
    QWebEngineView::showEvent(event);
    if (framed_) return;
    framed_ = true;
    for (const int delay : {0, kFrameWaitMs}) {
        QTimer::singleShot(delay, this, [this] {
            QScreen* screen = ownerWindow_->screen();
            if (screen && !screen->availableGeometry().contains(frameGeometry()))
                fitOnScreen(geometry(), false);
        });
    }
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
