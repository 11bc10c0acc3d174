#pragma once

#include <QDBusAbstractAdaptor>
#include <functional>

#include "StatusNotifierTypes.h"
#include "platform/TrayIcon.h"

namespace zarvok {

// What a D-Bus panel reads of the icon and asks of it: the org.kde.StatusNotifierItem
// interface of the object the icon puts on the bus. There is no menu: the panel's right click
// asks for a context menu (ContextMenu), which is reported like any other activation.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ noName)
    Q_PROPERTY(QString IconName READ noName)
    Q_PROPERTY(zarvok::StatusNotifierImages IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ noName)
    Q_PROPERTY(zarvok::StatusNotifierImages OverlayIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionIconName READ noName)
    Q_PROPERTY(zarvok::StatusNotifierImages AttentionIconPixmap READ noImages)
    Q_PROPERTY(QString AttentionMovieName READ noName)
    Q_PROPERTY(zarvok::StatusNotifierToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)

  public:
    using Activated = std::function<void(TrayIcon::Activation)>;

    // `parent` is the object put on the bus; `activated` hears what the panel asks.
    StatusNotifierItemAdaptor(QObject* parent, Activated activated);

    // The tip and pictures the panel reads; a panel that shows the icon is told they changed.
    void setLook(const QString& tip, const StatusNotifierImages& images);

    QString category() const;
    QString id() const;
    QString title() const { return tip_; }
    QString status() const;
    int windowId() const { return 0; }
    QString noName() const { return {}; }
    StatusNotifierImages iconPixmap() const { return images_; }
    StatusNotifierImages noImages() const { return {}; }
    StatusNotifierToolTip toolTip() const;
    bool itemIsMenu() const { return false; }

  public slots:
    // The panel's left click, middle click, right click and scrolling; the place is the
    // pointer's on the screen, which the launcher does not need.
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

  signals:
    void NewTitle();
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

  private:
    Activated activated_;
    QString tip_;
    StatusNotifierImages images_;
};

}  // namespace zarvok
