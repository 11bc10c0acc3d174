#include "QtTrayIcon.h"

#include "NotificationArea.h"

namespace zarvok {

QtTrayIcon::QtTrayIcon(QObject* parent) : TrayIcon(parent), area_(makeNotificationArea()) {
    connect(area_.get(), &NotificationArea::gone, this, &QtTrayIcon::areaGone);
}

QtTrayIcon::~QtTrayIcon() = default;

QSystemTrayIcon* QtTrayIcon::icon() {
    if (!icon_) {
        icon_ = new QSystemTrayIcon(this);
        connect(icon_, &QSystemTrayIcon::activated, this, &QtTrayIcon::relay);
    }
    return icon_;
}

bool QtTrayIcon::available() const {
    return area_->present();
}

// Qt keeps one icon per object, so the owner and the number only name it; they matter to
// hosts that address icons by window.
void QtTrayIcon::add(QWidget*, int, const QString& tip, const QIcon& icon) {
    if (!area_->present()) return;  // Qt has not chosen where its icons go, or nowhere is
    QSystemTrayIcon* shown = this->icon();
    shown->setIcon(icon);
    shown->setToolTip(tip);
    shown->show();
}

void QtTrayIcon::remove() {
    if (icon_) icon_->hide();
}

bool QtTrayIcon::isShown() const {
    return icon_ && icon_->isVisible();
}

// A D-Bus panel's activation reaches Qt as the trigger that an X11 tray sends for a single
// click; the kind of area tells them apart.
void QtTrayIcon::relay(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            emit activated(Activation::LeftDoubleClick);
            break;
        case QSystemTrayIcon::Trigger:
            emit activated(area_->sendsActivations() ? Activation::PanelActivation
                                                     : Activation::LeftClick);
            break;
        case QSystemTrayIcon::Context:
            emit activated(Activation::RightClick);
            break;
        case QSystemTrayIcon::MiddleClick:
            emit activated(Activation::MiddleClick);
            break;
        case QSystemTrayIcon::Unknown:
            break;
    }
}

void QtTrayIcon::areaGone() {
    if (!isShown()) return;
    remove();
    emit notificationAreaGone();
}

}  // namespace zarvok
