#include "QtTrayIcon.h"

namespace zarvok {

QtTrayIcon::QtTrayIcon(QObject* parent) : TrayIcon(parent) {}

// Connecting to the notification area takes a while, so it waits until an icon is wanted
// rather than holding up the main window's first frame.
QSystemTrayIcon* QtTrayIcon::icon() {
    if (!icon_) {
        icon_ = new QSystemTrayIcon(this);
        connect(icon_, &QSystemTrayIcon::activated, this, &QtTrayIcon::relay);
    }
    return icon_;
}

bool QtTrayIcon::available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// Qt keeps one icon per object, so the owner and the number only name it; they matter to
// hosts that address icons by window.
void QtTrayIcon::add(QWidget*, int, const QString& tip, const QIcon& icon) {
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

void QtTrayIcon::relay(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            emit activated(Activation::LeftDoubleClick);
            break;
        case QSystemTrayIcon::Trigger:
            emit activated(Activation::LeftClick);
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

}  // namespace zarvok
