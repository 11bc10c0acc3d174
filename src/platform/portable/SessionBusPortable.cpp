#include <QDBusConnection>

#include "platform/SessionBus.h"

namespace zarvok {

void connectSessionBus() {
    QDBusConnection::sessionBus();
}

}  // namespace zarvok
