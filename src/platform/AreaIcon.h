#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include "TrayIcon.h"

namespace zarvok {

// One icon in the host's notification area, in the area's own protocol. Showing and hiding
// take effect here at once, whatever the area does meanwhile: the area takes the icon in when
// it gets to it.
class AreaIcon : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Shows the icon with this tip and picture, or gives the shown icon the new ones.
    virtual void show(const QString& tip, const QIcon& icon) = 0;
    // Takes the icon out; nothing happens when it is not there.
    virtual void hide() = 0;
    virtual bool isShown() const = 0;

  signals:
    void activated(zarvok::TrayIcon::Activation activation);
    // The area answered that it does not take the icon (an answer, not one that did not come):
    // the icon counts as hidden.
    void refused();
};

}  // namespace zarvok
