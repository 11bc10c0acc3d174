#pragma once

#include <QObject>
#include <functional>

namespace zarvok {

// Runs `end` on the user interface thread when the host asks the process to end (a desktop's
// log-out or shut-down, Ctrl+C, a closed terminal: SIGTERM, SIGINT, SIGHUP), so that these end
// the launcher as its own close does. Hosts without such requests never run it. Lasts while
// `owner` does.
void endOnHostRequest(QObject* owner, std::function<void()> end);

}  // namespace zarvok
