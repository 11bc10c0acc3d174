/*
 * When no session bus address is given, puts one that cannot be reached in its place, so
 * connections fail at once. hasSessionBus counts that address as no bus, and connectSessionBus
 * connects only when there is one.
 */
#include <QDBusConnection>
#include <QtGlobal>

#include "platform/SessionBus.h"

namespace zarvok {

namespace {
constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// A socket that cannot exist: connecting fails at once.
constexpr char kNoBus[] = "unix:path=/nonexistent/zarvok-no-session-bus";
}  // namespace

void refuseSessionBusLaunch() {
    if (qEnvironmentVariableIsEmpty(kAddressVariable)) qputenv(kAddressVariable, kNoBus);
}

bool hasSessionBus() {
    const QByteArray address = qgetenv(kAddressVariable);
    return !address.isEmpty() && address != kNoBus;
}

void connectSessionBus() {
    if (hasSessionBus()) QDBusConnection::sessionBus();
}

}  // namespace zarvok
