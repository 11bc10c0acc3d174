#pragma once

#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "PageServer.h"

namespace zarvok::bench {

class MapWatch;

// The programs measured against each other, each started as a process of its own through
// bench-exec, never as the bench's own binary: the launcher as installed in the launcher
// folder, the bare program (bench-bare-program), one Chromium with two profiles (two app
// windows, as a player without the launcher would run it) and two whole Chromium browsers.
enum class Side { Launcher, Bare, Chromium, TwoChromiums };
const char* sideName(Side side);

// One run of a side on a page. Every side is timed from its bench-exec's hand-over, seen
// mapped by the same X listener, settled for the same time after both pages loaded, and
// then read: memory first, then processor time and frames over the same span.
struct SideRun {
    bool ran = false;
    QString whyNot;
    double visibleMs = 0;   // the first top-level window mapped
    double loadedMs = 0;    // both pages told the server of their load event
    double pssMb = 0;       // every process tree of the side
    double cpuPercent = 0;  // of one core, over the span
    // Frames per second of each page, the first pane (or window) first, and the processor
    // time of the side's trees per frame drawn (both pages' frames together).
    std::vector<double> fps;
    double cpuMsPerFrame = 0;
    bool webgl = false;  // the browser offers WebGL to a page
    QString renderer;    // what the page draws with ("webgl", "canvas", "page")
};

// The launcher folder as the bench runs it: the folder's own program (copied: the program
// finds its folder by its own path) and its files (linked), with a launcher.ini that names
// the bench's page server.
class LauncherFolder {
  public:
    explicit LauncherFolder(const QString& host);
    bool ok() const { return ok_; }
    QString path() const { return folder_.path(); }
    QString program() const { return folder_.path() + QStringLiteral("/zarvok-launcher"); }

  private:
    QTemporaryDir folder_;
    bool ok_ = false;
};

// What every run uses: the page server, the X listener and the launcher folder.
struct Stage {
    PageServer& server;
    MapWatch& watch;
    const LauncherFolder& launcher;
};

SideRun runSide(Side side, Stage& stage, PageServer::Page page);

// A window's first map, with nothing loaded: the launcher against a bare frameless window
// showing the same picture (bench-bare-window). Milliseconds; 0 where it did not map.
double timeFirstMap(bool launcher, Stage& stage);

}  // namespace zarvok::bench
