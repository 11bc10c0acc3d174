#pragma once

#include <QString>
#include <QStringList>

namespace zarvok::bench {

// How Chromium, the peer a player would use instead of the launcher, is started: the
// command, empty while Chromium is not installed, and the flags beyond the page, the window
// size and the profile folders.
QString chromiumCommand();
QStringList chromiumFlags();
// The flags as the printed lines name them.
QString chromiumFlagsNote();

}  // namespace zarvok::bench
