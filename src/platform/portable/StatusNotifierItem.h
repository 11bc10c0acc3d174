#pragma once

#include <QString>

#include "platform/AreaIcon.h"

namespace zarvok {

class StatusNotifierItemAdaptor;
class StatusNotifierWatcher;

// The icon on a D-Bus panel (the StatusNotifierItem protocol), put there without waiting for
// anyone: each showing takes a bus name of its own (org.kde.StatusNotifierItem-<pid>-<n>),
// puts the icon's object on the bus and registers the name with the session's
// StatusNotifierWatcher, each by a call whose answer is not waited for. A panel that is busy
// takes the icon in when it gets to the call; one that never answers changes nothing here. An
// area that answers with a refusal is reported (refused()). Hiding lets the name go, which is
// how panels learn that an icon is gone.
class StatusNotifierItem : public AreaIcon {
    Q_OBJECT
  public:
    StatusNotifierItem(StatusNotifierWatcher& watcher, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    void show(const QString& tip, const QIcon& icon) override;
    void hide() override;
    bool isShown() const override { return !service_.isEmpty(); }

  private:
    void requestName();
    void registerWithWatcher();
    void refuse();
    void relay(TrayIcon::Activation activation);

    StatusNotifierItemAdaptor* adaptor_;
    QString service_;            // the showing's bus name; empty while hidden
    bool serviceOwned_ = false;  // the bus has given that name to this process
    int showings_ = 0;
};

}  // namespace zarvok
