#include "PaneBrowser.h"

#include <QEvent>
#include <QRegion>
#include <QTimer>

#include "WebEngineBrowser.h"

namespace zarvok {

PaneBrowser::PaneBrowser(std::function<QWebEngineProfile*()> profile, QWidget* parent)
    : QWidget(parent), profile_(std::move(profile)) {
    // Tests and the end-to-end run find the page's view by the control's name.
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
        if (view_) view_->setObjectName(name);
    });
}

// The view lives on the window, not below this control; it goes with the control.
PaneBrowser::~PaneBrowser() {
    delete view_.data();
}

void PaneBrowser::navigate(const QUrl& url) {
    startView()->navigate(url);
}

void PaneBrowser::setPageZoom(double factor, std::function<void(bool applied)> done) {
    if (view_) {
        view_->setPageZoom(factor, std::move(done));
        return;
    }
    // No page yet: answered later, as the engine would answer.
    QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
}

WebEngineBrowser* PaneBrowser::startView() {
    if (view_) return view_;
    view_ = new WebEngineBrowser(profile_(), window());
    view_->setObjectName(objectName());
    followControl();
    view_->show();
    return view_;
}

// The view covers the control's place on the window. While the control is visible the view
// lies in front of everything there; otherwise it lies behind all the window's controls,
// masked but still shown, so the engine keeps drawing the page and running its timers.
void PaneBrowser::followControl() {
    if (!view_) return;
    QWidget* host = window();
    if (host == this) return;
    if (view_->parentWidget() != host) {
        view_->setParent(host);
        view_->show();
    }
    view_->setGeometry(QRect(mapTo(host, QPoint(0, 0)), size()));
    if (isVisible()) {
        view_->clearMask();
        view_->raise();
    } else {
        // The artwork in front does not cover all of the control's place; a mask of one
        // pixel, in the corner the artwork covers, hides the rest without hiding the view.
        view_->setMask(QRegion(0, 0, 1, 1));
        view_->lower();
    }
}

bool PaneBrowser::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
            followControl();
            break;
        default:
            break;
    }
    return handled;
}

}  // namespace zarvok
