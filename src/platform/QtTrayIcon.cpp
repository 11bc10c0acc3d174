#include "QtTrayIcon.h"

#include "StatusNotifierWatcher.h"

namespace zarvok {

namespace {
// How often a shown icon's notification area is looked for: a panel that ends says nothing.
constexpr int kAreaCheckInterval = 1000;  // ms
}  // namespace

QtTrayIcon::QtTrayIcon(QObject* parent) : TrayIcon(parent) {
    areaCheck_.setInterval(kAreaCheckInterval);
    connect(&areaCheck_, &QTimer::timeout, this, &QtTrayIcon::checkNotificationArea);
}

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
    if (!shown->isVisible()) {
        ++generation_;
        kind_ = Kind::Clicks;  // until a D-Bus panel lists the icon
        shown->show();
        areaCheck_.start();
    }
}

void QtTrayIcon::remove() {
    areaCheck_.stop();
    if (icon_) icon_->hide();
}

bool QtTrayIcon::isShown() const {
    return icon_ && icon_->isVisible();
}

// A D-Bus panel's activation reaches Qt as the trigger that an X11 panel sends for a single
// click; only the kind of area tells them apart.
void QtTrayIcon::relay(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            emit activated(Activation::LeftDoubleClick);
            break;
        case QSystemTrayIcon::Trigger:
            // The watcher is asked without waiting: a panel may wait for this activation's
            // answer before it answers anything itself.
            askStatusNotifierWatcher(this, [this](StatusNotifierAnswer answer) {
                if (answer.holdsOurIcon) kind_ = Kind::StatusNotifier;
                emit activated(kind_ == Kind::StatusNotifier ? Activation::PanelActivation
                                                             : Activation::LeftClick);
            });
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

// The D-Bus watcher is asked without waiting, so that a panel that hangs cannot hold up the
// windows.
void QtTrayIcon::checkNotificationArea() {
    if (!isShown()) return;
    const int generation = generation_;
    askStatusNotifierWatcher(this, [this, generation](StatusNotifierAnswer answer) {
        notificationAreaAnswered(answer, generation);
    });
}

void QtTrayIcon::notificationAreaAnswered(const StatusNotifierAnswer& answer, int generation) {
    if (generation != generation_ || !isShown()) return;
    if (answer.holdsOurIcon) {
        kind_ = Kind::StatusNotifier;
        if (!answer.hostRegistered) lose();  // the watcher stays, no panel shows its icons
        return;
    }
    // Held by a D-Bus panel before, and no longer listed: that panel has gone.
    if (kind_ == Kind::StatusNotifier || !QSystemTrayIcon::isSystemTrayAvailable()) lose();
}

void QtTrayIcon::lose() {
    remove();
    emit notificationAreaGone();
}

}  // namespace zarvok
