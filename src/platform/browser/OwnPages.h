#pragma once

#include <QString>

class QUrl;

namespace zarvok {

// The launcher's own pages, shown in a pane in place of the game, in the launcher's words.

// The game ended again and again in a short time and is not restarted by itself.
QString stoppedPage();

// The game took more memory than the machine can spare again and again in a short time, was
// started again each time, and is not started again by itself.
QString memoryStoppedPage();

// The play page at `address` could not be loaded (`reason`, as the engine names it); it is
// loaded again by itself in `retryInSeconds`, or now with 刷新.
QString retryPage(const QUrl& address, const QString& reason, int retryInSeconds);

}  // namespace zarvok
