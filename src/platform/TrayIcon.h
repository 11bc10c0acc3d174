#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

class QWidget;

namespace zarvok {

// The launcher's icon in the host's notification area. One icon at a time: adding again
// replaces the tip and the picture. What the user does with the icon is reported by
// activated(); a notification area that goes away while it holds the icon, by
// notificationAreaGone().
class TrayIcon : public QObject {
    Q_OBJECT
  public:
    enum class Activation {
        LeftDoubleClick,
        LeftClick,
        RightClick,  // also the host's context-menu request
        MiddleClick,
        // A D-Bus panel's activation of the icon: what its left click sends. Such panels
        // report no double-click.
        PanelActivation,
    };
    Q_ENUM(Activation)

    using QObject::QObject;

    // Whether the host has a notification area to put the icon in, as far as known now: it is
    // learned without waiting, so a host that has not answered yet counts as having none.
    virtual bool available() const = 0;
    // Puts the icon into the notification area. `owner` is the window the icon belongs to and
    // `number` its number within that window, as the host keeps them; `tip` shows when the
    // pointer rests on it.
    virtual void add(QWidget* owner, int number, const QString& tip, const QIcon& icon) = 0;
    // Takes the icon out again; nothing happens when it is not there.
    virtual void remove() = 0;
    virtual bool isShown() const = 0;

  signals:
    void activated(zarvok::TrayIcon::Activation activation);
    // The notification area that held the icon is gone (its panel ended or was removed), or
    // it answered that it does not take the icon. The icon counts as taken out: isShown() is
    // false, and the next add() puts a fresh one in.
    void notificationAreaGone();
};

}  // namespace zarvok
