#pragma once

#include <QObject>
#include <memory>

namespace zarvok {

class AreaIcon;

// The host's notification area as the tray icon sees it: whether there is one to put an icon
// in, the icon of the area's protocol, and that the area went away. All of it is learned from
// the area itself (a bus name losing its owner, a selection's window ending), never from an
// answer that did not come: a busy panel is still there. Nothing here waits for another
// process.
class NotificationArea : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Whether an icon put in now would be shown; false as long as that is not known yet.
    virtual bool present() const = 0;
    // The icon for this kind of area, a child of `parent`. Asked for once present() has been
    // true, when the kind is known; one is enough for the whole run.
    virtual AreaIcon* makeIcon(QObject* parent) = 0;

  signals:
    // The area that was present is gone: its panel ended or no longer shows icons.
    void gone();
};

// The host's kind of notification area (chosen by the build).
std::unique_ptr<NotificationArea> makeNotificationArea();

}  // namespace zarvok
