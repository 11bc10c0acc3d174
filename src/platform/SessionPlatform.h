#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zarvok {

// The window-system platform the launcher asks Qt for, given its environment and its
// command line. In a Wayland session that also offers an X server (Xwayland) the windows go
// to the X server, where placing them, keeping one above the others and fading them work;
// Wayland stays as the fallback should the X server not answer. An empty answer leaves the
// choice to Qt: the user picked a platform (QT_QPA_PLATFORM, -platform), the session is not
// a Wayland one, or it offers no X server.
QString chosenPlatform(const QHash<QString, QString>& environment, const QStringList& arguments);

// The variables chosenPlatform looks at, from this process's environment.
QHash<QString, QString> sessionEnvironment();

}  // namespace zarvok
