#pragma once

#include <QString>
#include <QUrl>
#include <vector>

namespace zarvok::bench {

// What a player who does without the launcher runs: two Chromium app windows on the play
// page, each with a profile folder of its own (two accounts), with Chromium's own settings.
struct PeerRun {
    bool ran = false;
    QString whyNot;        // when it did not run
    double visibleMs = 0;  // until both windows are mapped (seen by polling the X server)
    double loadedMs = 0;   // until both pages told the bench's server of their load event
    double pssMb = 0;      // both process trees, settled after the load
    double idleCpu = 0;    // both trees' processor use over 3 s, in % of one core
};

// How the two windows are started, for the printed lines: the flags beyond the page and the
// profile folder. Empty while Chromium is not installed.
QString chromiumCommand();
QString chromiumFlagsNote();

// One start of the two windows; `loads` is the page server's list of load messages.
PeerRun runChromiumPeer(const QUrl& page, std::vector<qint64>& loads);

}  // namespace zarvok::bench
