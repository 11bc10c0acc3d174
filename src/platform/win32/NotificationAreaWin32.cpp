#include "platform/NotificationArea.h"
#include "platform/QtSystemTrayAreaIcon.h"

namespace zarvok {

namespace {

// The shell's notification area is part of the task bar: always there, reporting clicks and
// double-clicks. When Explorer restarts, Qt puts the icon back itself (the task bar's
// "TaskbarCreated" message), so there is nothing to watch.
class ShellNotificationArea : public NotificationArea {
  public:
    bool present() const override { return true; }
    AreaIcon* makeIcon(QObject* parent) override { return new QtSystemTrayAreaIcon(parent); }
};

}  // namespace

std::unique_ptr<NotificationArea> makeNotificationArea() {
    return std::make_unique<ShellNotificationArea>();
}

}  // namespace zarvok
