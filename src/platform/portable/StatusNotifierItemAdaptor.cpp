#include "StatusNotifierItemAdaptor.h"

#include <QCoreApplication>

namespace zarvok {

using namespace Qt::StringLiterals;

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(QObject* parent, Activated activated)
    : QDBusAbstractAdaptor(parent), activated_(std::move(activated)) {}

// The signals reach the bus only while the object is on it.
void StatusNotifierItemAdaptor::setLook(const QString& tip, const StatusNotifierImages& images) {
    const bool newTip = tip != tip_;
    tip_ = tip;
    images_ = images;
    emit NewIcon();
    if (newTip) {
        emit NewTitle();
        emit NewToolTip();
    }
}

QString StatusNotifierItemAdaptor::category() const {
    return u"ApplicationStatus"_s;
}

// The name panels keep the user's choices for the icon under (shown, hidden).
QString StatusNotifierItemAdaptor::id() const {
    return QCoreApplication::applicationName();
}

QString StatusNotifierItemAdaptor::status() const {
    return u"Active"_s;
}

StatusNotifierToolTip StatusNotifierItemAdaptor::toolTip() const {
    return {QString(), {}, tip_, QString()};
}

void StatusNotifierItemAdaptor::Activate(int, int) {
    activated_(TrayIcon::Activation::PanelActivation);
}

void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {
    activated_(TrayIcon::Activation::MiddleClick);
}

void StatusNotifierItemAdaptor::ContextMenu(int, int) {
    activated_(TrayIcon::Activation::RightClick);
}

void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}

}  // namespace zarvok
