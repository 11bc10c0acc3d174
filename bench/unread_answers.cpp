// What a page that asks its host every 20 ms and never reads the answers does to its render
// process: after a while (60 s by default), the launcher's pane 1 and a bare QWebEngineView on
// a persistent profile of its own, each a child process of this program, run one after the
// other on the same page, side by side.
//
//   bench-unread-answers [seconds] [answer-bytes]     default 60 s and a 2-byte answer
//
// Per program: the render process's private memory, the shared memory it maps (both as the
// launcher's watch reads them), the machine's /dev/shm in use, and, for the launcher, how
// often it started the page again (its watch runs at the machine's limit, which it prints).
// The page is served on a free loopback port; the launcher runs from a copy of the launcher
// folder (its files linked) whose launcher.ini names that port. Both panes of the launcher run
// the page, as both games would.
#include <sys/statvfs.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>

#include "Common.h"
#include "HttpServing.h"
#include "app/Launcher.h"
#include "main_window/Form1.h"
#include "main_window/GamePane.h"
#include "platform/FontConfiguration.h"
#include "platform/ProcessMemory.h"
#include "platform/QtPlatform.h"
#include "platform/SessionBus.h"
#include "platform/ViewDrawing.h"
#include "platform/browser/PaneBrowser.h"
#include "platform/browser/RendererMemoryWatch.h"

using namespace Qt::StringLiterals;

using namespace zarvok;
using namespace zarvok::bench;

namespace {

QUrl pageAt(quint16 port) {
    return QUrl(u"http://127.0.0.1:%1/play/play.html"_s.arg(port));
}

// The built launcher folder, its files linked, with a launcher.ini of its own.
bool makeLauncherFolder(const QString& folder, quint16 port) {
    const QDir built(QStringLiteral(ZARVOK_LAUNCHER_DIR));
    for (const QString& name : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name == u"launcher.ini"_s) continue;
        if (!QFile::link(built.filePath(name), QDir(folder).filePath(name))) return false;
    }
    QFile ini(QDir(folder).filePath(u"launcher.ini"_s));
    return ini.open(QIODevice::WriteOnly) &&
           ini.write(u"[game]\nhost=127.0.0.1:%1\n"_s.arg(port).toUtf8()) > 0;
}

QByteArray runawayPage() {
    return "<!DOCTYPE html><html><head><title>play</title></head><body><script>"
           "setInterval(() => fetch('/play/heartbeat', {cache: 'no-store'}).catch(() => {}), 20);"
           "</script></body></html>";
}

double shmInUseMb() {
    struct statvfs fs {};
    if (statvfs("/dev/shm", &fs) != 0) return -1;
    return double(fs.f_blocks - fs.f_bfree) * fs.f_frsize / (1 << 20);
}

// Samples the page's render process every half second until `seconds` have passed, then
// reports and ends the run.
void measure(std::function<QWebEnginePage*()> page, int seconds) {
    auto* timer = new QTimer;
    auto pids = std::make_shared<QList<qint64>>();
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWebEnginePage* shown = page();
        const qint64 pid = shown ? shown->renderProcessPid() : 0;
        if (pid > 0 && (pids->isEmpty() || pids->last() != pid)) pids->append(pid);
        if (elapsed->elapsed() < seconds * 1000) return;
        timer->stop();
        const qint64 held = processMemoryBytes(pid);
        report("renderer-mb", held / double(1 << 20));
        report("restarts", std::max<qsizetype>(0, pids->size() - 1));
        report("shm-in-use-mb", shmInUseMb());
        QCoreApplication::exit(0);
    });
    timer->start(500);
}

int runLauncher(int seconds, const QString& folder) {
    QtPlatform host;
    Launcher launcher(host.platform(), folder);
    Form1& form = launcher.forms().get<Form1>();
    launcher.showFirstWindow(form);
    report("limit-mb", RendererMemoryWatch::defaultLimit() / double(1 << 20));
    measure(
        [&form]() -> QWebEnginePage* {
            auto* browser = qobject_cast<PaneBrowser*>(form.pane(1).controls().browser->widget());
            return browser && browser->view() ? browser->view()->page() : nullptr;
        },
        seconds);
    return QApplication::exec();
}

int runBare(int seconds, quint16 port) {
    QTemporaryDir folder;
    QWebEngineProfile profile(u"bare"_s);
    profile.setPersistentStoragePath(folder.filePath(u"storage"_s));
    profile.setCachePath(folder.filePath(u"cache"_s));
    auto* view = new QWebEngineView;
    view->setPage(new QWebEnginePage(&profile, view));
    view->resize(1000, 600);
    view->show();
    view->load(pageAt(port));
    measure([view] { return view->page(); }, seconds);
    const int code = QApplication::exec();
    delete view;  // the page before its profile
    return code;
}

void printRow(const char* name, Figures& figures) {
    const auto value = [&](const char* key) {
        const auto& values = figures[QString::fromLatin1(key)];
        return values.empty() ? -1.0 : values.back();
    };
    std::printf("%-10s renderer %8.1f MB   restarted %2.0f times   /dev/shm in use %8.1f MB\n",
                name, value("renderer-mb"), value("restarts"), value("shm-in-use-mb"));
}

int runDriver(int seconds, int answerBytes) {
    QHttpServer server;
    const QByteArray page = runawayPage();
    const QByteArray answer(std::max(1, answerBytes), 'h');
    server.route("/play/play.html", [page] { return QHttpServerResponse("text/html", page); });
    int answers = 0;
    server.route("/play/heartbeat", [answer, &answers] {
        ++answers;
        return QHttpServerResponse("text/plain", answer);
    });
    const quint16 port = zarvok::testing::listen(server, QHostAddress::LocalHost);
    QTemporaryDir folder;
    if (!port || !makeLauncherFolder(folder.path(), port)) {
        std::fprintf(stderr, "bench-unread-answers: cannot serve the page or lay out the folder\n");
        return 1;
    }
    std::printf("a page fetching every 20 ms (answers of %d bytes, never read), after %d s:\n",
                answerBytes, seconds);
    std::fflush(stdout);
    const QStringList args{QString::number(seconds), QString::number(port), folder.path()};
    const int limit = (seconds + 60) * 1000;
    Figures launcher, bare;
    const bool launcherRan = runChild(u"launcher"_s, launcher, args, limit);
    const bool bareRan = runChild(u"bare"_s, bare, args, limit);
    if (!launcherRan || !bareRan) std::fprintf(stderr, "bench-unread-answers: a run failed\n");
    std::printf("answers served: %d\n", answers);
    printRow("launcher", launcher);
    printRow("bare view", bare);
    const auto& limitMb = launcher[u"limit-mb"_s];
    if (!limitMb.empty())
        std::printf("the launcher's limit per render process: %.0f MB\n", limitMb.back());
    return launcherRan && bareRan ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    prepareViewDrawing();
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const bool launcherChild =
        argc >= 3 && qstrcmp(argv[1], "--child") == 0 && qstrcmp(argv[2], "launcher") == 0;
    if (launcherChild) {
        refuseSessionBusLaunch();
        startReadingFontConfiguration();
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (launcherChild) finishReadingFontConfiguration();
    chooseViewDrawing();
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"--child"_s) {
        const int seconds = std::max(1, args.value(3).toInt());
        return args[2] == u"launcher"_s ? runLauncher(seconds, args.value(5))
                                        : runBare(seconds, quint16(args.value(4).toUInt()));
    }
    const int seconds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 60;
    const int answerBytes = args.size() >= 3 ? args[2].toInt() : 2;
    return runDriver(seconds, answerBytes);
}
