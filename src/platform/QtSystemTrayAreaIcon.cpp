/*
 * Shows the icon through a QSystemTrayIcon member and turns Qt's activation reasons into the
 * launcher's TrayIcon activations, which it emits as activated.
 */
#include "QtSystemTrayAreaIcon.h"

namespace zarvok {

QtSystemTrayAreaIcon::QtSystemTrayAreaIcon(QObject* parent) : AreaIcon(parent), icon_(this) {
    // Made once, for the object's lifetime: every click the tray reports passes through relay.
    connect(&icon_, &QSystemTrayIcon::activated, this, &QtSystemTrayAreaIcon::relay);
}

void QtSystemTrayAreaIcon::show(const QString& tip, const QIcon& icon) {
    // Picture and tip are set before show, so the icon carries them from its first appearance.
    icon_.setIcon(icon);
    icon_.setToolTip(tip);
    icon_.show();
}

void QtSystemTrayAreaIcon::hide() {
    icon_.hide();
}

bool QtSystemTrayAreaIcon::isShown() const {
    return icon_.isVisible();
}

// Qt's trigger is a single left click on these areas.
void QtSystemTrayAreaIcon::relay(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick:
            emit activated(TrayIcon::Activation::LeftDoubleClick);
            break;
        case QSystemTrayIcon::Trigger:
            emit activated(TrayIcon::Activation::LeftClick);
            break;
        case QSystemTrayIcon::Context:
            emit activated(TrayIcon::Activation::RightClick);
            break;
        case QSystemTrayIcon::MiddleClick:
            emit activated(TrayIcon::Activation::MiddleClick);
            break;
        // Reasons Qt cannot name are dropped, so nothing is emitted for them.
        case QSystemTrayIcon::Unknown:
            break;
    }
}

}  // namespace zarvok
