#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSystemTrayIcon>

#include "StatusNotifierItem.h"
#include "StatusNotifierWatcher.h"
#include "XEmbedTray.h"
#include "platform/BackgroundTask.h"
#include "platform/NotificationArea.h"
#include "platform/QtSystemTrayAreaIcon.h"
#include "platform/SessionBus.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// Qt puts every icon of the process on a D-Bus panel when one was registered the first time it
// looked, else into an X11 tray. That look asks the panel and waits for its answer (up to
// 25 s), so it is made here on a worker, before any icon is made on the interface thread, by
// making an icon there; the area asks the panel the same question right after and takes the
// same kind, so that a QSystemTrayIcon, made for the X11 kind, goes where the area says. Only
// then does the area say whether it is present. On a D-Bus panel the icon is the launcher's
// own StatusNotifierItem: Qt's asks the panel and waits for it every time it is shown.
const QString kWatcher = u"org.kde.StatusNotifierWatcher"_s;

// The question Qt asks: a watcher on the bus that says a panel shows its icons. On the calling
// thread, waiting for the answers (each at most the bus's own limit).
bool statusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher)) return false;
    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(kWatcher, u"/StatusNotifierWatcher"_s,
                                                u"org.freedesktop.DBus.Properties"_s, u"Get"_s)
                 << kWatcher << u"IsStatusNotifierHostRegistered"_s);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

class FreedesktopNotificationArea : public NotificationArea {
  public:
    FreedesktopNotificationArea() {
        if (!hasSessionBus()) {
            useXEmbed();
            return;
        }
        decision_ = std::make_unique<BackgroundTask>([this] {
            QDBusConnection::sessionBus();  // connects this worker, not the interface thread
            delete new QSystemTrayIcon;     // Qt's own look, kept for the process
            const bool statusNotifier = statusNotifierHostRegistered();
            QMetaObject::invokeMethod(
                this,
                [this, statusNotifier] { statusNotifier ? useStatusNotifier() : useXEmbed(); },
                Qt::QueuedConnection);
        });
    }

    bool present() const override {
        if (statusNotifier_) return statusNotifier_->present();
        return xembed_ && xembed_->present();
    }
    AreaIcon* makeIcon(QObject* parent) override {
        if (statusNotifier_) return new StatusNotifierItem(*statusNotifier_, parent);
        return new QtSystemTrayAreaIcon(parent);
    }

  private:
    void useStatusNotifier() {
        statusNotifier_ = new StatusNotifierWatcher(this);
        connect(statusNotifier_, &StatusNotifierWatcher::gone, this, &NotificationArea::gone);
    }
    void useXEmbed() {
        xembed_ = new XEmbedTray(this);
        connect(xembed_, &XEmbedTray::gone, this, &NotificationArea::gone);
    }

    StatusNotifierWatcher* statusNotifier_ = nullptr;
    XEmbedTray* xembed_ = nullptr;
    // Last: it is waited for first when the area goes, while everything it reports to is there.
    std::unique_ptr<BackgroundTask> decision_;
};

}  // namespace

std::unique_ptr<NotificationArea> makeNotificationArea() {
    return std::make_unique<FreedesktopNotificationArea>();
}

}  // namespace zarvok
