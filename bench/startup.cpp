// Start-up, memory, idle processor use and zoom latency of the launcher, each beside a bare
// Qt program with two QWebEngineViews loading the same page, measured in one invocation.
//
//   bench-startup [runs]     runs both programs `runs` times (default 3) and prints figures
//
// The play page is served on 127.0.0.1:8765, the launcher.ini default.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QProcess>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "ProcessTree.h"
#include "app/Launcher.h"
#include "main_window/Form1.h"
#include "main_window/GamePane.h"
#include "platform/QtPlatform.h"
#include "platform/controls/Slider.h"

using namespace zarvok;

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void report(const char* key, double value) {
    std::printf("%s %.3f\n", key, value);
    std::fflush(stdout);
}

// Watches one window for its first painted frame.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(QWidget* window) { window->installEventFilter(this); }
    qint64 at = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !at) {
            at = nowNs();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs `script` and returns the time until the page answered, in ms.
void timeScript(QWebEngineView* view, const QString& script, qint64 since,
                std::vector<double>& out) {
    view->page()->runJavaScript(
        script, [since, &out](const QVariant&) { out.push_back((nowNs() - since) / 1e6); });
}

// After both pages loaded: settle, measure memory, idle processor use, then zoom latency.
void measureAndExit(std::function<void(qint64 since)> zoomOnce, QWebEngineView* zoomedView) {
    auto* latencies = new std::vector<double>;
    QTimer::singleShot(3000, [=] {
        const bench::TreeUsage before = bench::treeUsage(getpid());
        report("memory-pss-mb", before.pssKb / 1024.0);
        report("memory-rss-mb", before.rssKb / 1024.0);
        report("processes", before.processes);
        QTimer::singleShot(3000, [=] {
            const bench::TreeUsage after = bench::treeUsage(getpid());
            report("idle-cpu-percent", (after.cpuSeconds - before.cpuSeconds) / 3.0 * 100.0);
            for (int i = 0; i < 40; ++i) {
                const qint64 since = nowNs();
                zoomOnce(since);
                // Scripts run in order: this answer comes once the zoom above is in the page.
                timeScript(zoomedView, QStringLiteral("document.body.style.zoom"), since,
                           *latencies);
            }
            QTimer::singleShot(0, [=] {
                auto poll = new QTimer;
                QObject::connect(poll, &QTimer::timeout, [=] {
                    if (latencies->size() < 40) return;
                    poll->stop();
                    report("zoom-latency-ms", median(*latencies));
                    QCoreApplication::exit(0);
                });
                poll->start(10);
            });
        });
    });
}

int runLauncher() {
    QtPlatform host;
    Launcher launcher(host.platform(), QStringLiteral(ZARVOK_LAUNCHER_DIR));
    Form1& form = launcher.forms().get<Form1>();
    FirstFrame frame(&form);
    form.show();
    auto* view1 = form.findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    auto* view2 = form.findChild<QWebEngineView*>(QStringLiteral("WebBrowser2"));
    int loaded = 0;
    auto onLoaded = [&](bool) {
        if (++loaded != 2) return;
        report("first-frame-at", frame.at / 1e6);
        report("loaded-at", nowNs() / 1e6);
        form.pane(1).open();
        form.pane(2).open();
        int value = 50;
        measureAndExit(
            [&form, value](qint64) mutable {
                value = value == 50 ? 75 : 50;
                Slider* slider = form.pane(1).controls().slider;
                slider->setValue(value);
                emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
            },
            view1);
    };
    QObject::connect(view1, &QWebEngineView::loadFinished, onLoaded);
    QObject::connect(view2, &QWebEngineView::loadFinished, onLoaded);
    const int code = QApplication::exec();
    launcher.forms().destroyAll();
    return code;
}

int runBaseline(const QUrl& page) {
    QWidget window;
    window.resize(1008, 645);
    auto* layout = new QHBoxLayout(&window);
    auto* view1 = new QWebEngineView(&window);
    auto* view2 = new QWebEngineView(&window);
    layout->addWidget(view1);
    layout->addWidget(view2);
    FirstFrame frame(&window);
    window.show();
    int loaded = 0;
    auto onLoaded = [&](bool) {
        if (++loaded != 2) return;
        report("first-frame-at", frame.at / 1e6);
        report("loaded-at", nowNs() / 1e6);
        int value = 50;
        measureAndExit(
            [view1, value](qint64) mutable {
                value = value == 50 ? 75 : 50;
                view1->page()->runJavaScript(
                    QStringLiteral("document.body.style.zoom=%1").arg(value / 50.0));
            },
            view1);
    };
    QObject::connect(view1, &QWebEngineView::loadFinished, onLoaded);
    QObject::connect(view2, &QWebEngineView::loadFinished, onLoaded);
    view1->load(page);
    view2->load(page);
    return QApplication::exec();
}

using Figures = std::map<QString, std::vector<double>>;

// Starts one child run and collects its figures; times are taken from the child's start.
bool runChild(const QString& mode, Figures& figures) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = nowNs();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    QElapsedTimer limit;
    limit.start();
    while (child.state() != QProcess::NotRunning && limit.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        child.waitForFinished(20);
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 2) continue;
        double value = parts[1].toDouble();
        QString key = QString::fromLatin1(parts[0]);
        if (key.endsWith(QLatin1String("-at"))) {
            value -= started / 1e6;
            key = key.replace(QLatin1String("-at"), QLatin1String("-ms"));
        }
        figures[key].push_back(value);
    }
    return child.exitCode() == 0;
}

int runDriver(int runs) {
    const QString pagePath = QStringLiteral(ZARVOK_LAUNCHER_DIR "/demo/play/play.html");
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench-startup: cannot read %s\n", qPrintable(pagePath));
        return 1;
    }
    const QByteArray page = file.readAll();
    QHttpServer server;
    server.route("/play/play.html", [page] { return QHttpServerResponse("text/html", page); });
    if (server.listen(QHostAddress::LocalHost, 8765) != 8765) {
        std::fprintf(stderr, "bench-startup: port 8765 is busy (is scripts/run running?)\n");
        return 1;
    }
    Figures launcher, baseline;
    for (int i = 0; i < runs; ++i) {
        if (!runChild(QStringLiteral("launcher"), launcher) ||
            !runChild(QStringLiteral("baseline"), baseline)) {
            std::fprintf(stderr, "bench-startup: a run failed\n");
            return 1;
        }
    }
    std::printf("%-20s %12s %12s %8s   (median of %d runs)\n", "figure", "launcher", "baseline",
                "ratio", runs);
    for (const char* key : {"first-frame-ms", "loaded-ms", "memory-pss-mb", "memory-rss-mb",
                            "processes", "idle-cpu-percent", "zoom-latency-ms"}) {
        const double a = median(launcher[QString::fromLatin1(key)]);
        const double b = median(baseline[QString::fromLatin1(key)]);
        std::printf("%-20s %12.1f %12.1f %8.2f\n", key, a, b, b > 0 ? a / b : 0.0);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--child")) {
        if (args[2] == QLatin1String("launcher")) return runLauncher();
        return runBaseline(QUrl(QStringLiteral("http://127.0.0.1:8765/play/play.html")));
    }
    return runDriver(args.size() >= 2 ? std::max(1, args[1].toInt()) : 3);
}
