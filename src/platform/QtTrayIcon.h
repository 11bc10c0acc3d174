#pragma once

#include <QSystemTrayIcon>
#include <memory>

#include "TrayIcon.h"

namespace zarvok {

class NotificationArea;

// The notification-area icon through QSystemTrayIcon: on a D-Bus panel (StatusNotifierItem)
// where Qt found one registered, else in an X11 tray or the Windows shell. What kind of area
// holds it, and whether it is there, comes from NotificationArea.
class QtTrayIcon : public TrayIcon {
    Q_OBJECT
  public:
    explicit QtTrayIcon(QObject* parent = nullptr);
    ~QtTrayIcon() override;

    bool available() const override;
    void add(QWidget* owner, int number, const QString& tip, const QIcon& icon) override;
    void remove() override;
    bool isShown() const override;

  private:
    QSystemTrayIcon* icon();
    void relay(QSystemTrayIcon::ActivationReason reason);
    void areaGone();

    std::unique_ptr<NotificationArea> area_;
    QSystemTrayIcon* icon_ = nullptr;  // made on first use, once the area's kind is known
};

}  // namespace zarvok
