#pragma once

#include <functional>

class QObject;

namespace zarvok {

// What the session's D-Bus notification area (its StatusNotifierWatcher, which the panels of
// KDE, GNOME with its extension, Xfce and others keep) says about this process's icon. Hosts
// without D-Bus have no such watcher: never reached.
struct StatusNotifierAnswer {
    bool reached = false;         // a watcher answered
    bool holdsOurIcon = false;    // it lists an icon of this process
    bool hostRegistered = false;  // a panel shows the icons it lists
};

// Asks without waiting; `done` gets the answer on `context`'s thread, unless `context` has
// gone by then.
void askStatusNotifierWatcher(QObject* context, std::function<void(StatusNotifierAnswer)> done);

}  // namespace zarvok
