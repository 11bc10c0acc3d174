#include "QtTrayIcon.h"

#include "AreaIcon.h"
#include "NotificationArea.h"

namespace zarvok {

QtTrayIcon::QtTrayIcon(QObject* parent) : TrayIcon(parent), area_(makeNotificationArea()) {
    connect(area_.get(), &NotificationArea::gone, this, &QtTrayIcon::areaGone);
}

// The icon goes before the area it was made for.
QtTrayIcon::~QtTrayIcon() {
    delete icon_;
}

AreaIcon* QtTrayIcon::icon() {
    if (!icon_) {
        icon_ = area_->makeIcon(this);
        connect(icon_, &AreaIcon::activated, this, &TrayIcon::activated);
        connect(icon_, &AreaIcon::refused, this, &TrayIcon::notificationAreaGone);
    }
    return icon_;
}

bool QtTrayIcon::available() const {
    return area_->present();
}

// One icon per object, so the owner and the number only name it; they matter to hosts that
// address icons by window.
void QtTrayIcon::add(QWidget*, int, const QString& tip, const QIcon& icon) {
    if (!area_->present()) return;  // where the icon goes is not known yet, or nowhere is
    this->icon()->show(tip, icon);
}

void QtTrayIcon::remove() {
    if (icon_) icon_->hide();
}

bool QtTrayIcon::isShown() const {
    return icon_ && icon_->isShown();
}

void QtTrayIcon::areaGone() {
    if (!isShown()) return;
    remove();
    emit notificationAreaGone();
}

}  // namespace zarvok
