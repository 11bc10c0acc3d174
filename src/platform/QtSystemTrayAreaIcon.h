#pragma once

#include <QSystemTrayIcon>

#include "AreaIcon.h"

namespace zarvok {

// The icon through QSystemTrayIcon: in an X11 tray of the embedding kind or the Windows shell,
// both of which report clicks and double-clicks.
class QtSystemTrayAreaIcon : public AreaIcon {
    Q_OBJECT
  public:
    explicit QtSystemTrayAreaIcon(QObject* parent = nullptr);

    void show(const QString& tip, const QIcon& icon) override;
    void hide() override;
    bool isShown() const override;

  private:
    void relay(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon icon_;
};

}  // namespace zarvok
