#include "ChromiumPeer.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "Common.h"
#include "ProcessTree.h"

using namespace Qt::StringLiterals;

namespace zarvok::bench {

namespace {

// A clean profile's questions kept away; the sandbox needs a normal user, so as root it is
// off, as Chromium itself demands there. Nothing else: its GPU settings are its own.
QStringList chromiumFlags() {
    QStringList flags{u"--no-first-run"_s, u"--no-default-browser-check"_s,
                      u"--password-store=basic"_s};
    if (geteuid() == 0) flags << u"--no-sandbox"_s;
    return flags;
}

// Whether a window of process `pid` is mapped, asked of the X server by xdotool.
bool windowMapped(qint64 pid) {
    QProcess xdotool;
    xdotool.start(u"xdotool"_s,
                  {u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid)});
    return xdotool.waitForFinished(2000) && xdotool.exitCode() == 0 &&
           !xdotool.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

QString chromiumCommand() {
    return QStandardPaths::findExecutable(u"chromium"_s);
}

QString chromiumFlagsNote() {
    return chromiumFlags().join(u' ') +
           (geteuid() == 0 ? u" (run as root, where Chromium needs --no-sandbox)"_s : QString());
}

PeerRun runChromiumPeer(const QUrl& page, std::vector<qint64>& loads) {
    PeerRun run;
    const QString command = chromiumCommand();
    if (command.isEmpty()) {
        run.whyNot = u"chromium is not installed (scripts/setup bench installs it)"_s;
        return run;
    }
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty()) {
        run.whyNot = u"xdotool is not installed (scripts/setup bench installs it)"_s;
        return run;
    }
    QTemporaryDir profiles;
    std::array<std::unique_ptr<QProcess>, 2> windows;
    loads.clear();
    const qint64 started = nowNs();
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i] = std::make_unique<QProcess>();
        windows[i]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        windows[i]->setStandardOutputFile(QProcess::nullDevice());
        windows[i]->start(command,
                          QStringList{u"--app="_s + page.toString(),
                                      u"--user-data-dir=%1/%2"_s.arg(profiles.path()).arg(i + 1)} +
                              chromiumFlags());
    }
    std::array<bool, 2> mapped{};
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 60000 && (!mapped[0] || !mapped[1] || loads.size() < 2)) {
        for (size_t i = 0; i < windows.size(); ++i) {
            if (windows[i]->state() == QProcess::NotRunning) {
                run.whyNot = u"chromium ended at once (exit code %1)"_s.arg(windows[i]->exitCode());
                return run;
            }
            if (!mapped[i] && windowMapped(windows[i]->processId())) {
                mapped[i] = true;
                if (mapped[0] && mapped[1]) run.visibleMs = (nowNs() - started) / 1e6;
            }
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (mapped[0] && mapped[1] && loads.size() >= 2) {
        run.loadedMs = (loads[1] - started) / 1e6;
        // Settled as the launcher's run is, then memory and 3 s of idle processor use.
        settle(3000);
        TreeUsage before[2], after[2];
        for (size_t i = 0; i < windows.size(); ++i)
            before[i] = treeUsage(static_cast<pid_t>(windows[i]->processId()));
        settle(3000);
        for (size_t i = 0; i < windows.size(); ++i)
            after[i] = treeUsage(static_cast<pid_t>(windows[i]->processId()));
        for (size_t i = 0; i < windows.size(); ++i) {
            run.pssMb += before[i].pssKb / 1024.0;
            run.idleCpu += (after[i].cpuSeconds - before[i].cpuSeconds) / 3.0 * 100.0;
        }
        run.ran = true;
    } else {
        run.whyNot = u"chromium did not show and load both windows within 60 s"_s;
    }
    for (auto& window : windows) {
        window->terminate();
        if (!window->waitForFinished(10000)) {
            window->kill();
            window->waitForFinished();
        }
    }
    return run;
}

}  // namespace zarvok::bench
