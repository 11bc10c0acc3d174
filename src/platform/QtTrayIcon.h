#pragma once

#include <memory>

#include "TrayIcon.h"

namespace zarvok {

class AreaIcon;
class NotificationArea;

// The notification-area icon in the host's kind of area: a D-Bus panel (StatusNotifierItem)
// where one was registered when the launcher first looked, else an X11 tray or the Windows
// shell. What kind of area holds it, and whether it is there, comes from NotificationArea.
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
    AreaIcon* icon();
    void areaGone();

    std::unique_ptr<NotificationArea> area_;
    AreaIcon* icon_ = nullptr;  // made on first use, once the area's kind is known
};

}  // namespace zarvok
