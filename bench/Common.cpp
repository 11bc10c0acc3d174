/*
 * Serves the bench's timing needs. It provides a nanosecond clock shared by the driver and its
 * child runs, printing and reducing figures, runs this program again as a child with an empty data
 * folder, and serves the demo page so a browser's load event reaches the bench. A child prints
 * "key value" lines; runChild turns "-at" clock readings into milliseconds since the child
 * started.
 */
#include "Common.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include "HttpServing.h"

using namespace Qt::StringLiterals;

namespace zarvok::bench {

// The driver subtracts its own reading of the child's start from the child's readings, so both
// processes must read the same steady clock, never the wall clock.
qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Flushed at once so the driver sees each figure even if the child is killed later.
void report(const char* key, double value) {
    std::printf("%s %.3f\n", key, value);
    std::fflush(stdout);
}

// Takes the upper middle for an even count: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives 3; an
// empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A nested loop, so timers, sockets and the page server keep running during the pause.
void settle(int ms) {
    QEventLoop pause;
    QTimer::singleShot(ms, &pause, &QEventLoop::quit);
    pause.exec();
}

bool runChild(const QString& mode, Figures& figures, const QStringList& args, int limitMs,
              qint64* started) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Every run starts with no stored data, as the bare program's fresh profiles do: the
    // launcher keeps its panes' storage (and with it their HTTP cache) in the user's data
    // folder.
    QTemporaryDir data;
    // Only XDG_DATA_HOME is replaced; the child keeps the rest of this process's environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, data.path());
    child.setProcessEnvironment(environment);
    const qint64 startedAt = nowNs();
    if (started) *started = startedAt;
    child.start(QCoreApplication::applicationFilePath(), QStringList{u"--child"_s, mode} + args);
    QElapsedTimer limit;
    limit.start();
    // Short waits: the page server answers from this loop, and stamps the pages' messages.
    while (child.state() != QProcess::NotRunning && limit.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        child.waitForFinished(5);
    }
    // A child killed at the limit gives no figures and counts as failed.
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        // Lines that are not exactly one key and one value are skipped.
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 2) continue;
        double value = parts[1].toDouble();
        QString key = QString::fromLatin1(parts[0]);
        if (key.endsWith(u"-at"_s)) {
            // Example: startedAt 5000000000 ns is 5000 ms, so "shown-at 5012.5" becomes "shown-ms
            // 12.5".
            value -= startedAt / 1e6;
            key = key.replace(u"-at"_s, u"-ms"_s);
        }
        figures[key].push_back(value);
    }
    return child.exitCode() == 0;
}

std::unique_ptr<QHttpServer> servePage(std::vector<qint64>& loads) {
    const QString pagePath = QStringLiteral(ZARVOK_LAUNCHER_DIR "/demo/play/play.html");
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench-startup: cannot read %s\n", qPrintable(pagePath));
        return nullptr;
    }
    QByteArray page = file.readAll();
    // The page's load event, told to this server: the same moment in every browser.
    const QByteArray tell =
        "<script>addEventListener('load',function(){fetch('/bench/loaded',{cache:'no-store'})"
        ".catch(function(){});});</script>\n";
    // With no "</body>" the script goes at the end of the page.
    const qsizetype end = page.lastIndexOf("</body>");
    page.insert(end < 0 ? page.size() : end, tell);
    auto server = std::make_unique<QHttpServer>();
    server->route("/play/play.html", [page] { return QHttpServerResponse("text/html", page); });
    // `loads` is held by reference, so the caller must keep it alive as long as the server.
    server->route("/bench/loaded", [&loads] {
        loads.push_back(nowNs());
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
    });
    // The port must be exactly 8765, the address the launcher opens by default; any other port
    // fails the bench.
    if (zarvok::testing::listen(*server, QHostAddress::LocalHost, 8765) != 8765) {
        std::fprintf(stderr, "bench-startup: port 8765 is busy (is scripts/run running?)\n");
        return nullptr;
    }
    return server;
}

}  // namespace zarvok::bench
