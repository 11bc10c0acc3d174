#include <private/qguiapplication_p.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>
#include <QDBusConnection>

#include "StatusNotifierItem.h"
#include "StatusNotifierWatcher.h"
#include "XEmbedTray.h"
#include "platform/BackgroundTask.h"
#include "platform/NotificationArea.h"
#include "platform/QtSystemTrayAreaIcon.h"
#include "platform/SessionBus.h"

namespace zarvok {

namespace {

// Qt puts every icon of the process on a D-Bus panel when one was registered the first time it
// looked, else into an X11 tray. That look asks the panel and waits for its answer (up to
// 25 s), so it is taken here on a worker, before any icon is made; only then does the area
// say whether it is present. The area's kind follows Qt's choice, so that a QSystemTrayIcon,
// made for the X11 kind, goes where the area says. On a D-Bus panel the icon is the
// launcher's own StatusNotifierItem: Qt's asks the panel and waits for it every time it is
// shown.
class FreedesktopNotificationArea : public NotificationArea {
  public:
    FreedesktopNotificationArea() {
        if (!hasSessionBus()) {
            useXEmbed();
            return;
        }
        decision_ = std::make_unique<BackgroundTask>([this] {
            QDBusConnection::sessionBus();  // connects this worker, not the interface thread
            QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
            const std::unique_ptr<QPlatformSystemTrayIcon> probe(
                theme ? theme->createPlatformSystemTrayIcon() : nullptr);
            const bool statusNotifier = probe != nullptr;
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
