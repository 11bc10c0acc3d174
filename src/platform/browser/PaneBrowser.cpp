#include "PaneBrowser.h"

#include <QEvent>
#include <QTimer>

#include "ViewSurface.h"
#include "WebEngineBrowser.h"

namespace zarvok {

PaneBrowser::PaneBrowser(std::function<QWebEngineProfile*()> profile, NetworkWatch* network,
                         QWidget* parent)
    : QWidget(parent), profile_(std::move(profile)), network_(network) {
    prepareWindowForViews(this);
    // Tests and the end-to-end run find the page's view by the control's name.
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
        if (view_) view_->setObjectName(name);
    });
}

// The view lives on the window or in the keeper, not below this control; it goes with the
// control.
PaneBrowser::~PaneBrowser() {
    delete view_.data();
    delete holder_.data();
}

void PaneBrowser::navigate(const QUrl& url) {
    startView()->navigate(url);
}

void PaneBrowser::leavePage(const QUrl& url, std::function<void(bool left)> done) {
    startView()->leavePage(url, std::move(done));
}

void PaneBrowser::setPageZoom(double factor, std::function<void(bool applied)> done) {
    if (view_) {
        view_->setPageZoom(factor, std::move(done));
        return;
    }
    // No page yet: answered later, as the engine would answer.
    QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
}

void PaneBrowser::onRestartedForMemory(std::function<void(qint64 limit)> restarted) {
    restartedForMemory_ = std::move(restarted);
    if (view_) view_->onRestartedForMemory(restartedForMemory_);
}

void PaneBrowser::setRendererMemoryLimit(qint64 bytes) {
    memoryLimit_ = bytes;
    if (view_ && bytes > 0) view_->setRendererMemoryLimit(bytes);
}

WebEngineBrowser* PaneBrowser::startView() {
    if (view_) return view_;
    view_ = new WebEngineBrowser(profile_(), network_, window());
    view_->onRestartedForMemory(restartedForMemory_);
    if (memoryLimit_ > 0) view_->setRendererMemoryLimit(memoryLimit_);
    view_->setObjectName(objectName());
    watchWindow();
    followControl();
    return view_;
}

// A window that is never put on the screen: it takes no place, no click, no focus and no
// task-bar entry, yet to the engine a view on it is shown, so the page keeps its frames and
// timers.
QWidget* PaneBrowser::keeper() {
    if (!keeper_) {
        keeper_ = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                         Qt::WindowDoesNotAcceptFocus |
                                                         Qt::WindowTransparentForInput);
        keeper_->setAttribute(Qt::WA_DontShowOnScreen);
        keeper_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    return keeper_.get();
}

// The part of the window where the view shows: the control's place, cut by its containers as
// the control itself is, so the page never spills over the frame around the pane. The view
// lies in it at the control's full size, so the page keeps the control's width. (A clip by a
// parent costs the window's drawing less than a mask on the view.)
QWidget* PaneBrowser::holder(QWidget* host) {
    if (!holder_) holder_ = new QWidget(host);
    if (holder_->parentWidget() != host) holder_->setParent(host);
    return holder_;
}

// The window hides and shows as a whole (tray, floating window) while this control may stay
// hidden, so the window itself is watched.
void PaneBrowser::watchWindow() {
    QWidget* host = window();
    if (host == watchedWindow_) return;
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = host == this ? nullptr : host;
    if (watchedWindow_) watchedWindow_->installEventFilter(this);
}

bool PaneBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        followControl();
    return QWidget::eventFilter(watched, event);
}

// While the control is visible the view lies over its place on the window, in front of
// everything there. Otherwise (pane closed, its tab behind) it stays shown on the window,
// behind the pane's artwork and cut to one pixel the artwork covers, so the engine keeps
// drawing the page and running its timers at the window's pace. While the window is hidden the
// view waits, at the same size, in the keeper. A page the player cannot see takes no focus,
// no keys and no clicks, so Tab passes it by and typing never reaches it.
void PaneBrowser::followControl() {
    if (!view_) return;
    QWidget* host = window();
    if (host == this) return;
    if (!host->isVisible()) {
        QWidget* waiting = keeper();
        if (view_->parentWidget() != waiting) {
            waiting->resize(size());
            view_->setParent(waiting);
            view_->setGeometry(QRect(QPoint(0, 0), size()));
            view_->show();
            waiting->show();
        }
        view_->setEnabled(false);
        if (holder_) holder_->hide();
        return;
    }
    QRect shown = rect();
    for (QWidget* w = parentWidget(); w && w != host; w = w->parentWidget())
        shown &= QRect(mapFrom(w, QPoint(0, 0)), w->size());
    QWidget* frame = holder(host);
    frame->setGeometry(
        QRect(mapTo(host, shown.topLeft()), isVisible() ? shown.size() : QSize(1, 1)));
    if (view_->parentWidget() != frame) {
        view_->setParent(frame);
        view_->show();
        if (keeper_) keeper_->hide();
    }
    view_->setGeometry(QRect(-shown.topLeft(), size()));
    frame->show();
    if (isVisible())
        frame->raise();
    else
        frame->lower();
    view_->setEnabled(isVisible());
}

bool PaneBrowser::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
        case QEvent::Show:
            followControl();
            // Coming into sight (the pane opens, its tab comes to the front), the page takes
            // the focus, as a browser does when it is shown.
            if (view_ && isVisible()) view_->setFocus(Qt::OtherFocusReason);
            break;
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            followControl();
            break;
        case QEvent::ParentChange:
            watchWindow();
            followControl();
            break;
        default:
            break;
    }
    return handled;
}

}  // namespace zarvok
