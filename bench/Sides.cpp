/*
 * Starts each compared program through bench-exec, waits until its windows are mapped and both
 * pages have loaded, then measures it. runSide resets the shared PageServer and MapWatch, starts
 * one or two programs with a fresh XDG_DATA_HOME, and times the first map and the second load from
 * the hand-over reading bench-exec prints. It then settles, reads PSS once, reads processor time
 * and per-page frame reports over a fixed span, and stops every program. timeFirstMap repeats the
 * start and stop for one window, timing only its first map. LauncherFolder builds a temporary
 * launcher folder with its own launcher.ini.
 */
#include "Sides.h"

#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>

#include "ChromiumPeer.h"
#include "Common.h"
#include "MapWatch.h"
#include "ProcessTree.h"

using namespace Qt::StringLiterals;

namespace zarvok::bench {

namespace {

constexpr int kSettleMs = 5000;  // from both pages loaded (and the panes opened) to the reading
constexpr int kSpanMs = 6000;    // processor time and frames are counted over this span
constexpr int kLimitMs = 60000;  // for a side to show and load both pages

// A program started through bench-exec; `execAt` is the clock reading of the hand-over.
struct Started {
    // The QProcess stays at one address even if Started moves, which the output lambda connected
    // in startThroughStub relies on.
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    qint64 execAt = 0;
};

// Polls done while the event loop runs, so process output, page server requests and X events are
// handled. It returns false only once limitMs has passed with done still false.
bool waitUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

std::unique_ptr<Started> startThroughStub(const QString& program, const QStringList& args,
                                          const QProcessEnvironment& environment) {
    auto started = std::make_unique<Started>();
    QProcess& process = *started->process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationDirPath() + u"/bench-exec"_s,
                  QStringList{program} + args);
    QByteArray line;
    // Collects output until the first newline or until bench-exec ends, for at most 10 s.
    const bool read = waitUntil(
        [&] {
            line += process.readAllStandardOutput();
            return line.contains('\n') || process.state() == QProcess::NotRunning;
        },
        10000);
    // On a timeout or any other first line, execAt stays 0, which runSide and timeFirstMap treat
    // as a failed start; "exec-at 123456\n" gives 123456.
    if (read && line.startsWith("exec-at "))
        started->execAt = line.mid(8, line.indexOf('\n') - 8).toLongLong();
    // The rest of its output is not wanted; reading it keeps the pipe from filling.
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&process] { process.readAllStandardOutput(); });
    return started;
}

void stop(Started& started) {
    QProcess& process = *started.process;
    // A second Chromium start that handed over has already ended and needs nothing.
    if (process.state() == QProcess::NotRunning) return;
    // A polite stop with events still handled for up to 15 s, then a kill and up to 5 s more.
    process.terminate();
    if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, 15000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QProcessEnvironment measuredEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The engine's sandbox refuses to run as root, as Chromium's does.
    if (geteuid() == 0) environment.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
    return environment;
}

// The tool's result is not read; each call waits at most 5 s.
void xdotool(const QStringList& args) {
    QProcess tool;
    tool.start(u"xdotool"_s, args);
    tool.waitForFinished(5000);
}

// The condition is never true, so this waits ms while still handling events.
void pause(int ms) {
    waitUntil([] { return false; }, ms);
}

// Both panes opened as a player opens them: 开启 of pane 1, the tab 玩家2, its 开启, back to
// the tab 玩家1. Places in window pixels: the tab control at (16,24), a pane at (24,48), its
// open button at the pane's middle.
void openBothPanes(const QRect& window) {
    // Turns window pixels into screen pixels. For a window at (100,50), the first click lands at
    // (614,376). The half-second pause lets the launcher react before the next click.
    auto click = [&](int x, int y) {
        xdotool({u"mousemove"_s, QString::number(window.x() + x), QString::number(window.y() + y),
                 u"click"_s, u"1"_s});
        pause(500);
    };
    click(24 + 490, 48 + 278);
    click(16 + 60, 24 + 12);
    click(24 + 490, 48 + 278);
    click(16 + 20, 24 + 12);
}

// The two Chromium windows side by side (the second opens on top of the first).
void placeChromiumWindows() {
    QProcess search;
    search.start(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--class"_s, u"chromium"_s});
    search.waitForFinished(5000);
    const QList<QByteArray> windows = search.readAllStandardOutput().trimmed().split('\n');
    const int width = QGuiApplication::primaryScreen()->size().width();
    // The first window goes to x 0 and every later one to the screen width less 985, clamped to
    // 0..1000: 935 on a 1920-pixel screen, 1000 on a 2560-pixel one.
    for (qsizetype i = 0; i < windows.size(); ++i)
        xdotool({u"windowmove"_s, QString::fromLatin1(windows[i]),
                 QString::number(i == 0 ? 0 : std::max(0, std::min(1000, width - 985))), u"0"_s});
    pause(500);
}

// The data directory keeps one browser's profiles apart from another's; the 985 width matches
// placeChromiumWindows, and the shared flags come last.
QStringList chromiumArgs(const PageServer& server, const QString& dataDir, const QString& profile) {
    QStringList args{u"--user-data-dir="_s + dataDir, u"--app="_s + server.pageUrl(),
                     u"--window-size=985,600"_s};
    if (!profile.isEmpty()) args << u"--profile-directory="_s + profile;
    return args + chromiumFlags();
}

}  // namespace

const char* sideName(Side side) {
    switch (side) {
        case Side::Launcher:
            return "launcher";
        case Side::Bare:
            return "bare program";
        case Side::Chromium:
            return "chromium, one browser, two profiles";
        case Side::TwoChromiums:
            return "chromium, two browsers";
    }
    return "";
}

// Only zarvok-launcher is copied and every other entry is linked; launcher.ini is skipped and
// written afresh. Through &&, the first failure leaves ok_ false and stops every later copy, link
// and write.
LauncherFolder::LauncherFolder(const QString& host) {
    const QDir installed(QStringLiteral(ZARVOK_LAUNCHER_DIR));
    ok_ = folder_.isValid();
    for (const QFileInfo& entry :
         installed.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString target = folder_.path() + u'/' + entry.fileName();
        if (entry.fileName() == u"launcher.ini"_s) continue;
        if (entry.fileName() == u"zarvok-launcher"_s)
            ok_ = ok_ && QFile::copy(entry.filePath(), target);
        else
            ok_ = ok_ && QFile::link(entry.filePath(), target);
    }
    QFile ini(folder_.path() + u"/launcher.ini"_s);
    ok_ = ok_ && ini.open(QIODevice::WriteOnly) &&
          ini.write(u"[game]\nhost=%1\n"_s.arg(host).toUtf8()) > 0;
}

// Every failure returns ran false with whyNot set; once started, every program is stopped before
// the return.
SideRun runSide(Side side, Stage& stage, PageServer::Page page) {
    PageServer& server = stage.server;
    MapWatch& watch = stage.watch;
    SideRun run;
    const bool chromium = side == Side::Chromium || side == Side::TwoChromiums;
    if (chromium && chromiumCommand().isEmpty()) {
        run.whyNot = u"chromium is not installed (scripts/setup bench installs it)"_s;
        return run;
    }
    server.serve(page);
    // The page is chosen first, then earlier loads and reports are dropped, so the counts below
    // belong to this run only.
    server.reset();
    watch.reset();
    // Removed when runSide returns, after the programs were stopped at its end.
    QTemporaryDir data;
    QProcessEnvironment environment = measuredEnvironment();
    // Every run starts with no stored data, as the bare program's and Chromium's do.
    environment.insert(u"XDG_DATA_HOME"_s, data.path());
    std::vector<std::unique_ptr<Started>> programs;
    // Windows that count as shown: the launcher or bare window holds both pages, while Chromium
    // sides open one window per page.
    size_t windows = 1;
    switch (side) {
        case Side::Launcher:
            programs.push_back(startThroughStub(stage.launcher.program(), {}, environment));
            break;
        case Side::Bare:
            programs.push_back(
                startThroughStub(QCoreApplication::applicationDirPath() + u"/bench-bare-program"_s,
                                 {server.pageUrl()}, environment));
            break;
        case Side::Chromium:
            programs.push_back(startThroughStub(
                chromiumCommand(), chromiumArgs(server, data.path(), u"P1"_s), environment));
            // The second profile's window is opened by the running browser, as a second start
            // hands over to it; the second start ends at once.
            if (waitUntil([&] { return !watch.mapped().empty(); }, kLimitMs))
                programs.push_back(startThroughStub(
                    chromiumCommand(), chromiumArgs(server, data.path(), u"P2"_s), environment));
            windows = 2;
            break;
        case Side::TwoChromiums:
            // Separate data folders make the second start a browser of its own rather than a
            // hand-over.
            for (const QString& folder : {u"/1"_s, u"/2"_s})
                programs.push_back(startThroughStub(chromiumCommand(),
                                                    chromiumArgs(server, data.path() + folder, {}),
                                                    environment));
            windows = 2;
            break;
    }
    // 0 means bench-exec's line was not read, and the run is refused below.
    const qint64 started = programs.front()->execAt;
    const bool shown = waitUntil(
        [&] {
            return programs.front()->process->state() != QProcess::NotRunning &&
                   watch.mapped().size() >= windows && server.loads().size() >= 2;
        },
        kLimitMs);
    if (!shown || started == 0) {
        run.whyNot =
            u"%1 did not show and load both pages within %2 s (%3 windows mapped, %4 "
            u"pages loaded)"_s.arg(QLatin1String(sideName(side)))
                .arg(kLimitMs / 1000)
                .arg(watch.mapped().size())
                .arg(server.loads().size());
    } else {
        // Clock readings are nanoseconds, so a map 850000000 after the hand-over gives 850 ms;
        // loads()[1] is the later page's load.
        run.visibleMs = (watch.mapped().front().at - started) / 1e6;
        run.loadedMs = (server.loads()[1] - started) / 1e6;
        // The panes are opened by clicks placed relative to the first mapped window.
        if (side == Side::Launcher) openBothPanes(watch.place(watch.mapped().front().window));
        if (chromium) placeChromiumWindows();
        pause(kSettleMs);
        // The trees: a second start of the same browser has ended by now.
        std::vector<pid_t> roots;
        // Only programs still running root a tree to measure.
        for (const auto& program : programs)
            if (program->process->state() != QProcess::NotRunning)
                roots.push_back(static_cast<pid_t>(program->process->processId()));
        double cpuBefore = 0;
        for (pid_t root : roots) {
            const TreeUsage usage = treeUsage(root);
            run.pssMb += usage.pssKb / 1024.0;
            cpuBefore += usage.cpuSeconds;
        }
        const qint64 from = nowNs();
        pause(kSpanMs);
        double cpuAfter = 0;
        for (pid_t root : roots) cpuAfter += treeUsage(root).cpuSeconds;
        const qint64 to = nowNs();
        const double seconds = (to - from) / 1e9;
        // Processor seconds over the span's wall seconds: 3 s over 6 s gives 50 %, and several
        // busy cores can pass 100.
        run.cpuPercent = (cpuAfter - cpuBefore) / seconds * 100.0;
        // Each page's reports within the span, each of the second before it.
        std::map<QString, std::pair<int, std::vector<int>>> pages;  // name: height, frames
        // webgl is set by any report and renderer comes from the last one, whatever its time; only
        // frame counts are limited to the span.
        for (const PageServer::FrameReport& report : server.reports()) {
            run.webgl = run.webgl || report.webgl;
            run.renderer = report.renderer;
            // Each report covers the second before it, so one in the span's first second would
            // count time before from.
            if (report.at < from + 1000000000LL || report.at > to) continue;
            pages[report.page].first = report.height;
            pages[report.page].second.push_back(report.frames);
        }
        std::vector<std::pair<int, double>> byHeight;
        for (const auto& [name, entry] : pages) {
            double sum = 0;
            for (int frames : entry.second) sum += frames;
            // Each page's average over its reports, so 58, 60 and 59 give 59; every page here has
            // at least one report.
            byHeight.emplace_back(entry.first, sum / entry.second.size());
        }
        // Ascending inner height decides the order of run.fps; the stable sort keeps equal heights
        // in name order.
        std::stable_sort(byHeight.begin(), byHeight.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        double framesPerSecond = 0;
        for (const auto& [height, fps] : byHeight) {
            run.fps.push_back(fps);
            framesPerSecond += fps;
        }
        // Processor milliseconds per frame of both pages: 3 s over 6 s at 60 plus 60 fps gives
        // 3000 / 6 / 120, about 4.2 ms.
        run.cpuMsPerFrame =
            framesPerSecond > 0 ? (cpuAfter - cpuBefore) * 1000.0 / seconds / framesPerSecond : 0;
        // Exactly two pages must have reported within the span.
        run.ran = run.fps.size() == 2;
        if (!run.ran) run.whyNot = u"%1 pages reported their frames"_s.arg(run.fps.size());
    }
    for (auto& program : programs) stop(*program);
    return run;
}

// Waits up to 30 s for the first map; 0 when nothing mapped or no hand-over reading came.
double timeFirstMap(bool launcher, Stage& stage) {
    MapWatch& watch = stage.watch;
    watch.reset();
    QTemporaryDir data;
    QProcessEnvironment environment = measuredEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, data.path());
    auto program = startThroughStub(
        launcher ? stage.launcher.program()
                 : QCoreApplication::applicationDirPath() + u"/bench-bare-window"_s,
        {}, environment);
    const bool mapped = waitUntil([&] { return !watch.mapped().empty(); }, 30000);
    const double ms =
        mapped && program->execAt ? (watch.mapped().front().at - program->execAt) / 1e6 : 0;
    stop(*program);
    return ms;
}

}  // namespace zarvok::bench
