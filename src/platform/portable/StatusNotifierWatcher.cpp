#include "platform/StatusNotifierWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAnswerWait = 1000;  // ms

QDBusMessage watcherPropertiesCall() {
    const QString watcher = u"org.kde.StatusNotifierWatcher"_s;
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcher, u"/StatusNotifierWatcher"_s, u"org.freedesktop.DBus.Properties"_s, u"GetAll"_s);
    call << watcher;
    return call;
}

// Items are listed as "service", "service/path" or, by some watchers, "/path" alone; the
// service is a bus name whose owning process the bus knows.
bool listsAnIconOfThisProcess(const QStringList& items) {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return false;
    const qint64 self = QCoreApplication::applicationPid();
    for (const QString& item : items) {
        const QString service = item.section(u'/', 0, 0);
        if (service.isEmpty()) continue;
        const QDBusReply<uint> pid = bus->servicePid(service);
        if (pid.isValid() && qint64(pid.value()) == self) return true;
    }
    return false;
}

StatusNotifierAnswer answerFrom(const QDBusPendingReply<QVariantMap>& reply) {
    if (!reply.isValid()) return {};
    const QVariantMap properties = reply.value();
    return {.reached = true,
            .holdsOurIcon = listsAnIconOfThisProcess(
                properties.value(u"RegisteredStatusNotifierItems"_s).toStringList()),
            .hostRegistered = properties.value(u"IsStatusNotifierHostRegistered"_s).toBool()};
}

}  // namespace

void askStatusNotifierWatcher(QObject* context, std::function<void(StatusNotifierAnswer)> done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* call =
        new QDBusPendingCallWatcher(bus.asyncCall(watcherPropertiesCall(), kAnswerWait), context);
    QObject::connect(call, &QDBusPendingCallWatcher::finished, context,
                     [call, done = std::move(done)] {
                         call->deleteLater();
                         done(answerFrom(*call));
                     });
}

}  // namespace zarvok
