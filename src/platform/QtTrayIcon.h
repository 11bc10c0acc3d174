#pragma once

#include <QSystemTrayIcon>
#include <QTimer>

#include "TrayIcon.h"

namespace zarvok {

struct StatusNotifierAnswer;

// The notification-area icon through QSystemTrayIcon. Qt puts it on a D-Bus panel where one is
// registered on the session bus, else into an X11 panel (or the Windows shell); which one
// holds the icon is asked of the session's StatusNotifierWatcher.
class QtTrayIcon : public TrayIcon {
    Q_OBJECT
  public:
    explicit QtTrayIcon(QObject* parent = nullptr);

    bool available() const override;
    void add(QWidget* owner, int number, const QString& tip, const QIcon& icon) override;
    void remove() override;
    bool isShown() const override;
    Kind kind() const override { return kind_; }

  private:
    QSystemTrayIcon* icon();
    void relay(QSystemTrayIcon::ActivationReason reason);
    void checkNotificationArea();
    void notificationAreaAnswered(const StatusNotifierAnswer& answer, int generation);
    void lose();

    QSystemTrayIcon* icon_ = nullptr;  // made on first use: it connects to the session bus
    Kind kind_ = Kind::Clicks;
    QTimer areaCheck_;    // while the icon is shown: is its notification area still there?
    int generation_ = 0;  // counts the adds, so that a late answer about an old icon is dropped
};

}  // namespace zarvok
