#pragma once

#include <QSystemTrayIcon>

#include "TrayIcon.h"

namespace zarvok {

// The notification-area icon through QSystemTrayIcon.
class QtTrayIcon : public TrayIcon {
    Q_OBJECT
  public:
    explicit QtTrayIcon(QObject* parent = nullptr);

    bool available() const override;
    void add(QWidget* owner, int number, const QString& tip, const QIcon& icon) override;
    void remove() override;
    bool isShown() const override;

  private:
    QSystemTrayIcon* icon();
    void relay(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon* icon_ = nullptr;  // made on first use: it connects to the session bus
};

}  // namespace zarvok
