#include "StatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

const QString kWatcher = u"org.kde.StatusNotifierWatcher"_s;
const QString kWatcherPath = u"/StatusNotifierWatcher"_s;
const QString kProperties = u"org.freedesktop.DBus.Properties"_s;
const QString kHostProperty = u"IsStatusNotifierHostRegistered"_s;

// Calls without waiting; `answered` runs with the reply on `context`'s thread. A call that
// gets no reply in time is dropped: a busy peer is not a lost one, and its going is learned
// from the bus itself.
template <class Reply, class Answered>
void ask(QObject* context, const QDBusMessage& call, Answered answered) {
    auto* pending =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), context);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, context,
                     [pending, answered = std::move(answered)] {
                         pending->deleteLater();
                         const QDBusPendingReply<Reply> reply = *pending;
                         if (reply.isValid()) answered(reply.value());
                     });
}

}  // namespace

StatusNotifierWatcher::StatusNotifierWatcher(QObject* parent)
    : QObject(parent),
      owner_(kWatcher, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange) {
    connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                ownerChanged(newOwner);
            });
    // Any sender on the watcher's path: naming the service would make the bus connection look
    // up its owner, waiting for the answer.
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(QString(), kWatcherPath, kWatcher, u"StatusNotifierHostRegistered"_s, this,
                SLOT(hostRegistered()));
    bus.connect(QString(), kWatcherPath, kWatcher, u"StatusNotifierHostUnregistered"_s, this,
                SLOT(hostUnregistered()));
    bus.connect(QString(), kWatcherPath, kProperties, u"PropertiesChanged"_s, this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    askOwner();
}

void StatusNotifierWatcher::askOwner() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                       u"org.freedesktop.DBus"_s, u"NameHasOwner"_s);
    call << kWatcher;
    ask<bool>(this, call, [this](bool owned) {
        if (owned) watcherAppeared();
    });
}

void StatusNotifierWatcher::ownerChanged(const QString& newOwner) {
    if (newOwner.isEmpty()) {
        learn(false, false);  // the watcher's process ended or let its name go
        return;
    }
    watcherAppeared();
    emit newWatcher();
}

void StatusNotifierWatcher::watcherAppeared() {
    watcherOwned_ = true;
    askHost();
}

void StatusNotifierWatcher::askHost() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kProperties, u"Get"_s);
    call << kWatcher << kHostProperty;
    ask<QDBusVariant>(this, call, [this](const QDBusVariant& registered) {
        learn(watcherOwned_, registered.variant().toBool());
    });
}

void StatusNotifierWatcher::hostRegistered() {
    learn(watcherOwned_, true);
}

// The watcher may keep other hosts: it is asked whether any is left.
void StatusNotifierWatcher::hostUnregistered() {
    askHost();
}

void StatusNotifierWatcher::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                              const QStringList& invalidated) {
    if (interface != kWatcher) return;
    if (changed.contains(kHostProperty))
        learn(watcherOwned_, changed.value(kHostProperty).toBool());
    else if (invalidated.contains(kHostProperty))
        askHost();
}

void StatusNotifierWatcher::learn(bool watcherOwned, bool hostRegistered) {
    const bool wasPresent = present();
    watcherOwned_ = watcherOwned;
    hostRegistered_ = hostRegistered;
    if (wasPresent && !present()) emit gone();
}

}  // namespace zarvok
