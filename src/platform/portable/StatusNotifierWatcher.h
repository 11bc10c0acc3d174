#pragma once

#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace zarvok {

// The session's D-Bus notification area: the StatusNotifierWatcher that the panels of KDE,
// GNOME with its extension, Xfce and others keep, and the panel (host) registered with it.
// Learned from the bus without waiting: the watcher's name changing owner, and the watcher's
// own signals about its host, each followed by an asynchronous question. A question that gets
// no answer changes nothing.
class StatusNotifierWatcher : public QObject {
    Q_OBJECT
  public:
    explicit StatusNotifierWatcher(QObject* parent = nullptr);

    // A watcher is on the bus and says a panel shows the icons it lists.
    bool present() const { return watcherOwned_ && hostRegistered_; }

  signals:
    void gone();
    // A watcher process took the watcher's name: icons registered with an earlier one are not
    // known to it.
    void newWatcher();

  private slots:
    // The watcher's signals, connected by name.
    void hostRegistered();
    void hostUnregistered();
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

  private:
    void ownerChanged(const QString& newOwner);
    void watcherAppeared();
    void askOwner();
    void askHost();
    void learn(bool watcherOwned, bool hostRegistered);

    QDBusServiceWatcher owner_;
    bool watcherOwned_ = false;
    bool hostRegistered_ = false;
};

}  // namespace zarvok
