// The launcher beside the bare program doing the same job (bench/BareProgram.h: two views, the
// second on a hidden tab, on two persistent profiles) and beside Chromium on the same page (the
// peer a player would use instead: one browser with two profiles, two app windows; two whole
// browsers printed beside it), in one invocation, on the demo page and on the game scene
// (bench/game: Phaser, 1500 sprites moving and turning, both pages running). Every program
// measured against another is started as a process of its own through bench-exec (bench/
// Sides.h): when its first window is mapped (an X listener, the same for all), when both pages
// loaded, its memory and processor use read at the same moment after the same settle, each
// page's frames per second as the page tells them, the processor time per frame, whether
// WebGL is offered. From instrumented runs of this program: the evenness of the fade-in, how
// fast a game off screen runs against one in front, how long one zoom step takes to show in
// the page against the same engine zoom step on the bare program's view. Then the launcher's
// first map against a bare frameless window showing the same picture (bench-bare-window).
//
//   bench-startup [runs]            every side `runs` times on each page (default 3), taking
//                                   turns, then the two first maps 2 × runs + 1 times (at
//                                   least 5), and prints figures
//   bench-startup frames N          only the two first maps, N times each
//   bench-startup soak MINUTES [busy]
//                                   the soak (bench/Soak.h)
//
// The play page is served on a free loopback port of the bench's own; the launcher runs from a
// copy of the launcher folder whose launcher.ini names it.
#include <unistd.h>

#include <QApplication>
#include <QHttpServer>
#include <QPainter>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include "BareProgram.h"
#include "ChromiumPeer.h"
#include "Common.h"
#include "MapWatch.h"
#include "PageServer.h"
#include "ProcessTree.h"
#include "Sides.h"
#include "Soak.h"
#include "app/FirstFrame.h"
#include "app/Launcher.h"
#include "main_window/Form1.h"
#include "main_window/Form1Layout.h"
#include "main_window/GamePane.h"
#include "platform/FontConfiguration.h"
#include "platform/QtPlatform.h"
#include "platform/SessionBus.h"
#include "platform/ViewDrawing.h"
#include "platform/browser/PaneBrowser.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

using namespace Qt::StringLiterals;

using namespace zarvok;
using namespace zarvok::bench;

namespace {

// After both pages loaded: settle, measure memory and idle processor use; then `then`, or
// the end of the run.
void measureIdle(std::function<void()> then = [] { QCoreApplication::exit(0); }) {
    QTimer::singleShot(3000, [=] {
        const bench::TreeUsage before = bench::treeUsage(getpid());
        report("memory-pss-mb", before.pssKb / 1024.0);
        report("memory-rss-mb", before.rssKb / 1024.0);
        report("processes", before.processes);
        for (const auto& [kind, usage] : bench::pssByKind(getpid())) {
            report(qPrintable(u"pss-%1-mb"_s.arg(kind)), usage.pssKb / 1024.0);
            report(qPrintable(u"count-%1"_s.arg(kind)), usage.processes);
        }
        QTimer::singleShot(3000, [=] {
            const bench::TreeUsage after = bench::treeUsage(getpid());
            report("idle-cpu-percent", (after.cpuSeconds - before.cpuSeconds) / 3.0 * 100.0);
            then();
        });
    });
}

// Asks a page and hands its answer on.
void ask(QWebEngineView* view, const QString& script, std::function<void(const QVariant&)> then) {
    view->page()->runJavaScript(script, std::move(then));
}

// The fade-in's steps as they happen, seen as the window's opacity changes: the longest gap
// between two and the whole fade. Made once the window is shown.
class FadeWatch : public QObject {
  public:
    FadeWatch(Form1& form, const qint64& firstFrame) {
        connect(form.windowHandle(), &QWindow::opacityChanged, this,
                [this, &firstFrame](qreal opacity) {
                    if (opacity <= 0 || steps_.size() == 50) return;
                    steps_.push_back(nowNs());
                    if (steps_.size() == 50 || opacity >= 1.0) report(firstFrame);
                });
    }
    void report(qint64 firstFrame) const {
        if (steps_.size() < 2) return;
        double longest = 0;
        for (size_t i = 1; i < steps_.size(); ++i)
            longest = std::max(longest, (steps_[i] - steps_[i - 1]) / 1e6);
        bench::report("fade-steps", steps_.size());
        bench::report("fade-longest-gap-ms", longest);
        bench::report("fade-whole-ms", (steps_.back() - steps_.front()) / 1e6);
        bench::report("fade-first-step-after-frame-ms", (steps_.front() - firstFrame) / 1e6);
    }

  private:
    std::vector<qint64> steps_;
};

// The measurements below open panes; they wait for the end of the fade-in, so it is measured
// as a player starting the launcher sees it.
void afterFadeIn(Form1& form, std::function<void()> then) {
    if (form.fadeLevel() >= 255) {
        then();
        return;
    }
    QTimer::singleShot(20, &form, [&form, then = std::move(then)] { afterFadeIn(form, then); });
}

// Timer ticks (every 100 ms) and animation frames a page runs, counted by the page itself.
const QString kCounters =
    u"if(!window.benchCount){window.benchCount={t:0,f:0};setInterval(function(){benchCount.t++;},"
    "100);(function f(){benchCount.f++;requestAnimationFrame(f);})();}"
    "[benchCount.t,benchCount.f]"_s;

struct Rates {
    double ticks = 0, frames = 0;
};

// Counts for `ms` in both panes and hands on their rates per second.
void measureRates(QWebEngineView* a, QWebEngineView* b, int ms,
                  std::function<void(Rates, Rates)> then) {
    auto start = std::make_shared<std::array<QVariantList, 2>>();
    const qint64 since = nowNs();
    ask(a, kCounters, [=](const QVariant& v) { (*start)[0] = v.toList(); });
    ask(b, kCounters, [=](const QVariant& v) { (*start)[1] = v.toList(); });
    QTimer::singleShot(ms, [=] {
        ask(a, kCounters, [=](const QVariant& va) {
            ask(b, kCounters, [=](const QVariant& vb) {
                const double seconds = (nowNs() - since) / 1e9;
                auto rate = [&](const QVariantList& from, const QVariantList& to) {
                    Rates r;
                    if (from.size() != 2 || to.size() != 2) return r;
                    r.ticks = (to[0].toDouble() - from[0].toDouble()) / seconds;
                    r.frames = (to[1].toDouble() - from[1].toDouble()) / seconds;
                    return r;
                };
                then(rate((*start)[0], va.toList()), rate((*start)[1], vb.toList()));
            });
        });
    });
}

// Pane 2's game in three states off screen, each as a ratio of pane 1's game in front.
void measureRunning(Form1& form, QWebEngineView* view1, QWebEngineView* view2,
                    std::function<void()> then) {
    constexpr int kSettle = 500, kCount = 2000;
    auto ref = std::make_shared<Rates>();
    auto state = [=, &form](const char* name, std::function<void()> enter,
                            std::function<void()> next) {
        enter();
        QTimer::singleShot(kSettle, [=] {
            measureRates(view1, view2, kCount, [=](Rates, Rates off) {
                const QString key = QString::fromLatin1(name);
                report(qPrintable(key + u"-ticks-ratio"_s),
                       ref->ticks > 0 ? off.ticks / ref->ticks : 0);
                report(qPrintable(key + u"-frames-ratio"_s),
                       ref->frames > 0 ? off.frames / ref->frames : 0);
                next();
            });
        });
    };
    // Pane 1 open in front, pane 2 closed: the reference.
    form.TabControl1->setCurrentTab(0);
    form.pane(1).open();
    ask(view1, kCounters, [](const QVariant&) {});
    ask(view2, kCounters, [](const QVariant&) {});
    QTimer::singleShot(kSettle, [=, &form] {
        measureRates(view1, view2, kCount, [=, &form](Rates front, Rates) {
            *ref = front;
            report("front-ticks-per-s", front.ticks);
            report("front-frames-per-s", front.frames);
            state(
                "closed-pane", [&form] { form.TabControl1->setCurrentTab(1); },
                [=, &form] {
                    state(
                        "other-tab",
                        [&form] {
                            form.pane(2).open();
                            form.TabControl1->setCurrentTab(0);
                        },
                        [=, &form] {
                            state(
                                "hidden-window", [&form] { form.hide(); },
                                [=, &form] {
                                    form.show();
                                    then();
                                });
                        });
                });
        });
    });
}

// One zoom step at a time, as a hand moves a slider: each step waits until the page shows
// the one before, then comes after a pause of 0 to 33 ms (two frames), the same pauses for
// both programs. A hand's moves meet the page at any point of its drawing; steps back to
// back would mostly fall into the page's rests between frames, and the median would count
// how many fit there rather than how long a step waits. `step` asks for the zoom of a value
// (50 is normal size).
void measureZoomFollow(QWebEngineView* view, std::function<void(int value)> step,
                       std::function<void()> then) {
    auto times = std::make_shared<std::vector<double>>();
    auto pauses = std::make_shared<std::mt19937>(40);
    auto next = std::make_shared<std::function<void(int)>>();
    *next = [=](int i) {
        if (i == 40) {
            report("zoom-follow-ms", median(*times));
            // Clearing `next` destroys this very function and what it holds.
            const std::function<void()> done = then;
            *next = nullptr;
            done();
            return;
        }
        const int value = i % 2 ? 50 : 75;
        const qint64 since = nowNs();
        step(value);
        const int expected = qRound(view->width() / (value / 50.0));
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [=] {
            ask(view, u"window.innerWidth"_s, [=](const QVariant& width) {
                if (std::abs(width.toInt() - expected) <= 1) {
                    times->push_back((nowNs() - since) / 1e6);
                    report("zoom-step-ms", times->back());
                    *poll = nullptr;
                    const int pause = std::uniform_int_distribution<int>(0, 33)(*pauses);
                    QTimer::singleShot(pause, Qt::PreciseTimer, [=] { (*next)(i + 1); });
                } else {
                    QTimer::singleShot(1, [=] { (*poll)(); });
                }
            });
        };
        (*poll)();
    };
    (*next)(0);
}

// One slider notification of pane 1, as the player's hand gives it.
void moveSlider(Form1& form, int value) {
    Slider* slider = form.pane(1).controls().slider;
    slider->setValue(value);
    emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
}

// The moment a window's first frame, painted, is with the window system: the program's own
// helper tells it, as it tells the launcher when to start the engine.
class FirstFrame {
  public:
    explicit FirstFrame(QWidget* window) {
        afterFirstFrame(window, [this] { at = nowNs(); });
    }
    qint64 at = 0;
};

int runLauncher() {
    QtPlatform host;
    Launcher launcher(host.platform(), qEnvironmentVariable("ZARVOK_BENCH_LAUNCHER_FOLDER"));
    Form1& form = launcher.forms().get<Form1>();
    launcher.showFirstWindow(form);
    // Watched after the launcher set up its own wait for the first frame: the later filter
    // sees the paint first, so the moment is taken before the launcher's work that follows
    // the first frame (starting the engine) runs.
    FirstFrame frame(&form);
    FadeWatch fade(form, frame.at);
    QWebEngineView *view1 = nullptr, *view2 = nullptr;
    int loaded = 0;
    auto onLoaded = [&](bool) {
        if (++loaded != 2) return;
        report("first-frame-at", frame.at / 1e6);
        report("loaded-at", nowNs() / 1e6);
        // Zoom, memory and idle use are measured on the pages as served, as the baseline's
        // are; counting the pages' timers and frames, which keeps them drawing, comes last.
        afterFadeIn(form, [&] {
            // Both panes open, as the bare program has two views: pane 2's game runs on its
            // tab while pane 1 zooms.
            form.pane(1).open();
            form.pane(2).open();
            measureZoomFollow(
                view1, [&form](int value) { moveSlider(form, value); },
                [&] {
                    measureIdle([&] {
                        measureRunning(form, view1, view2, [] { QCoreApplication::exit(0); });
                    });
                });
        });
    };
    // The panes' views appear once the window's first frame is on screen.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        view1 = qobject_cast<PaneBrowser*>(form.pane(1).controls().browser->widget())->view();
        view2 = qobject_cast<PaneBrowser*>(form.pane(2).controls().browser->widget())->view();
        if (!view1 || !view2) return;
        watch.stop();
        QObject::connect(view1, &QWebEngineView::loadFinished, onLoaded);
        QObject::connect(view2, &QWebEngineView::loadFinished, onLoaded);
    });
    watch.start(0);
    const int code = QApplication::exec();
    launcher.forms().destroyAll();
    return code;
}

// The bare program, measured as the launcher is: zoom follow with pane 2's view on its tab,
// then memory and idle processor use.
int runBaseline(const QUrl& page) {
    BareProgram bare(page);
    QWebEngineView* view1 = bare.view(1);
    FirstFrame frame(&bare.window());
    bare.window().show();
    int loaded = 0;
    auto onLoaded = [&](bool) {
        if (++loaded != 2) return;
        report("first-frame-at", frame.at / 1e6);
        report("loaded-at", nowNs() / 1e6);
        // The same zoom step as the launcher's, the engine's page zoom, straight on the view.
        measureZoomFollow(
            view1, [view1](int value) { view1->setZoomFactor(value / 50.0); },
            [view1] {
                view1->setZoomFactor(1.0);
                measureIdle();
            });
    };
    QObject::connect(view1, &QWebEngineView::loadFinished, onLoaded);
    QObject::connect(bare.view(2), &QWebEngineView::loadFinished, onLoaded);
    return QApplication::exec();
}

double ratio(double a, double b) {
    return b > 0 ? a / b : 0.0;
}

// The launcher's and the bare window's first maps, taking turns and each after a pause.
bool measureFirstMaps(int runs, Stage& stage, std::vector<double>& launcher,
                      std::vector<double>& bare) {
    for (int i = 0; i < runs; ++i) {
        for (auto [isLauncher, times] : {std::pair{true, &launcher}, std::pair{false, &bare}}) {
            settle(300);
            const double ms = timeFirstMap(isLauncher, stage);
            if (ms <= 0) {
                std::fprintf(stderr, "bench-startup: a first-map run failed\n");
                return false;
            }
            times->push_back(ms);
        }
    }
    return true;
}

void printVisibleStart(const std::vector<double>& launcher, const std::vector<double>& bare) {
    const double a = median(launcher), b = median(bare);
    std::printf(
        "visible start: launcher %.1f ms, bare frameless window %.1f ms, ratio %.2f "
        "(first map seen by an X listener, median of %zu starts each)\n",
        a, b, ratio(a, b), launcher.size());
}

// Sets up what every run uses (the page server, the X listener, the launcher folder) and
// runs `drive` on it; 1 where it cannot be set up.
int onStage(const std::function<int(Stage&)>& drive) {
    const auto server = PageServer::start();
    if (!server) return 1;
    MapWatch watch;
    const LauncherFolder folder(server->host());
    if (!watch.ok() || !folder.ok()) {
        std::fprintf(stderr, "bench-startup: needs an X display and a temporary folder\n");
        return 1;
    }
    Stage stage{*server, watch, folder};
    return drive(stage);
}

// Only the start-up pass, for working on the start: `bench-startup frames N`.
int runFramesDriver(int runs, Stage& stage) {
    std::vector<double> launcher, bare;
    if (!measureFirstMaps(runs, stage, launcher, bare)) return 1;
    printVisibleStart(launcher, bare);
    return 0;
}

// The runs of a side, medians taken figure by figure.
struct SideRuns {
    std::vector<SideRun> runs;
    double of(double SideRun::*figure) const {
        std::vector<double> values;
        for (const SideRun& run : runs) values.push_back(run.*figure);
        return median(values);
    }
    // Frames per second per page (the mean of the two pages), and of page `index` alone.
    double fps(int index = -1) const {
        std::vector<double> values;
        for (const SideRun& run : runs)
            values.push_back(index >= 0 ? run.fps[size_t(index)] : (run.fps[0] + run.fps[1]) / 2);
        return median(values);
    }
    bool webgl() const { return !runs.empty() && runs.back().webgl; }
    QString renderer() const { return runs.empty() ? QString() : runs.back().renderer; }
};

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

int runDriver(int runs, Stage& stage) {
    PageServer* server = &stage.server;
    const LauncherFolder& folder = stage.launcher;
    // For the instrumented runs below, which start as this program.
    qputenv("ZARVOK_BENCH_LAUNCHER_FOLDER", folder.path().toLocal8Bit());
    qputenv("ZARVOK_BENCH_PAGE", server->pageUrl().toLocal8Bit());
    const bool withChromium = !chromiumCommand().isEmpty();
    std::vector<Side> sides{Side::Launcher, Side::Bare};
    if (withChromium) sides.insert(sides.end(), {Side::Chromium, Side::TwoChromiums});
    std::map<Side, SideRuns> demo, game;
    // Taking turns, so that the machine's other work falls on every side alike.
    for (auto [page, results] :
         {std::pair{PageServer::Page::Demo, &demo}, std::pair{PageServer::Page::Game, &game}}) {
        for (int i = 0; i < runs; ++i) {
            for (Side side : sides) {
                if (page == PageServer::Page::Game && side == Side::TwoChromiums) continue;
                settle(1000);
                const SideRun run = runSide(side, stage, page);
                if (!run.ran) {
                    std::fprintf(stderr, "bench-startup: %s: %s\n", sideName(side),
                                 qPrintable(run.whyNot));
                    return 1;
                }
                (*results)[side].runs.push_back(run);
            }
        }
    }
    // What only the launcher's and the bare program's own code can see (zoom, fade, pane 2
    // off screen), from runs of this program with them built in.
    server->serve(PageServer::Page::Demo);
    Figures launcher, baseline;
    for (int i = 0; i < runs; ++i) {
        settle(1000);
        if (!runChild(u"launcher"_s, launcher) || !runChild(u"baseline"_s, baseline)) {
            std::fprintf(stderr, "bench-startup: an instrumented run failed\n");
            return 1;
        }
    }
    // First maps in a pass of their own: the engine processes of a run above take a while to
    // end and slow down whatever starts next.
    const int frameRuns = std::max(5, 2 * runs + 1);
    std::vector<double> mapLauncher, mapBare;
    if (!measureFirstMaps(frameRuns, stage, mapLauncher, mapBare)) return 1;

    std::printf("%-38s %10s %10s %10s %8s %10s\n", "demo page (median of runs)", "visible ms",
                "loaded ms", "memory MB", "cpu %", "fps/page");
    for (Side side : sides) {
        const SideRuns& r = demo[side];
        std::printf("%-38s %10.1f %10.1f %10.1f %8.1f %10.1f\n", sideName(side),
                    r.of(&SideRun::visibleMs), r.of(&SideRun::loadedMs), r.of(&SideRun::pssMb),
                    r.of(&SideRun::cpuPercent), r.fps());
    }
    std::printf("%-38s %10s %10s %10s %8s %10s\n", "game scene (median of runs)", "fps page 1",
                "fps page 2", "ms/frame", "cpu %", "renderer");
    for (Side side : sides) {
        if (side == Side::TwoChromiums) continue;
        const SideRuns& r = game[side];
        std::printf("%-38s %10.1f %10.1f %10.1f %8.1f %10s\n", sideName(side), r.fps(0), r.fps(1),
                    r.of(&SideRun::cpuMsPerFrame), r.of(&SideRun::cpuPercent),
                    qPrintable(r.renderer()));
    }
    std::printf(
        "(every program started as its own process through bench-exec; chromium %s; "
        "read %s after both pages loaded and the panes opened)\n",
        qPrintable(chromiumFlagsNote()), "5 s");

    auto figure = [&](const char* key) { return median(launcher[QString::fromLatin1(key)]); };
    std::printf("\n%-20s %12s %12s %8s   (instrumented runs, median of %d)\n", "figure", "launcher",
                "baseline", "ratio", runs);
    for (const char* key : {"first-frame-ms", "loaded-ms"}) {
        const double a = figure(key), b = median(baseline[QString::fromLatin1(key)]);
        std::printf("%-20s %12.1f %12.1f %8.2f\n", key, a, b, ratio(a, b));
    }
    const std::vector<double>& stepsA = launcher[u"zoom-step-ms"_s];
    const std::vector<double>& stepsB = baseline[u"zoom-step-ms"_s];
    const double everyA = median(stepsA), everyB = median(stepsB);
    std::printf(
        "zoom follow, every step of the %d runs: launcher %.1f ms, bare view %.1f ms, ratio %.2f "
        "(median of %zu and %zu)\n",
        runs, everyA, everyB, ratio(everyA, everyB), stepsA.size(), stepsB.size());
    std::printf(
        "fade-in: %.0f steps, longest gap between two steps %.1f ms, whole fade %.1f ms "
        "(designed 245 ms: 49 gaps of 5 ms), first step %.1f ms after the first frame\n",
        figure("fade-steps"), figure("fade-longest-gap-ms"), figure("fade-whole-ms"),
        figure("fade-first-step-after-frame-ms"));
    std::printf("pane in front: %.1f timer ticks/s (set 10), %.1f frames/s\n",
                figure("front-ticks-per-s"), figure("front-frames-per-s"));
    std::printf("%-20s %12s %12s   (pane off screen / pane in front)\n", "state", "ticks",
                "frames");
    for (const char* state : {"other-tab", "closed-pane", "hidden-window"}) {
        const QString key = QString::fromLatin1(state);
        std::printf("%-20s %12.2f %12.2f\n", state, median(launcher[key + u"-ticks-ratio"_s]),
                    median(launcher[key + u"-frames-ratio"_s]));
    }

    const SideRuns& dl = demo[Side::Launcher];
    const SideRuns& db = demo[Side::Bare];
    const double visibleA = dl.of(&SideRun::visibleMs), loadedA = dl.of(&SideRun::loadedMs);
    const double memoryA = dl.of(&SideRun::pssMb), memoryB = db.of(&SideRun::pssMb);
    const double cpuA = dl.of(&SideRun::cpuPercent);
    std::printf(
        "\nlauncher: visible %.1f ms (first map), both pages loaded %.1f ms, memory %.1f MB, "
        "demo cpu %.1f %% at %.1f fps per pane\n",
        visibleA, loadedA, memoryA, cpuA, dl.fps());
    if (withChromium) {
        for (Side side : {Side::Chromium, Side::TwoChromiums}) {
            const SideRuns& r = demo[side];
            std::printf(
                "%s: visible %.1f ms (first map), both pages loaded %.1f ms, memory %.1f MB, "
                "demo cpu %.1f %% at %.1f fps per window\n",
                sideName(side), r.of(&SideRun::visibleMs), r.of(&SideRun::loadedMs),
                r.of(&SideRun::pssMb), r.of(&SideRun::cpuPercent), r.fps());
        }
    }
    std::printf("\n");
    printVisibleStart(mapLauncher, mapBare);
    const double followA = figure("zoom-follow-ms");
    const double followB = median(baseline[u"zoom-follow-ms"_s]);
    std::printf(
        "zoom follow: launcher %.1f ms, bare view %.1f ms, ratio %.2f (median of 40, equal load)\n",
        followA, followB, ratio(followA, followB));
    std::printf("memory: launcher %.1f MB, two-profile floor %.1f MB, ratio %.2f\n", memoryA,
                memoryB, ratio(memoryA, memoryB));
    const SideRuns& gl = game[Side::Launcher];
    const SideRuns& gb = game[Side::Bare];
    std::printf(
        "unseen pane: pane 2 on its hidden tab %.1f fps, pane 1 on screen %.1f fps, "
        "ratio %.2f (game scene)\n",
        gl.fps(1), gl.fps(0), ratio(gl.fps(1), gl.fps(0)));
    if (!withChromium) {
        std::printf("versus chromium: skipped, chromium is not installed (scripts/setup bench)\n");
        std::printf("game: launcher %.1f fps per pane, bare view %.1f fps\n", gl.fps(), gb.fps());
        return 0;
    }
    const SideRuns& dc = demo[Side::Chromium];
    const SideRuns& gc = game[Side::Chromium];
    std::printf(
        "versus chromium: visible start %.2f, loaded %.2f, memory %.2f, demo cpu %.2f "
        "(launcher / one chromium with two profiles)\n",
        ratio(visibleA, dc.of(&SideRun::visibleMs)), ratio(loadedA, dc.of(&SideRun::loadedMs)),
        ratio(memoryA, dc.of(&SideRun::pssMb)), ratio(cpuA, dc.of(&SideRun::cpuPercent)));
    std::printf(
        "demo: launcher %.1f %% cpu at %.1f fps per pane, chromium %.1f %% at %.1f fps per "
        "window, ratio %.2f\n",
        cpuA, dl.fps(), dc.of(&SideRun::cpuPercent), dc.fps(),
        ratio(cpuA, dc.of(&SideRun::cpuPercent)));
    std::printf(
        "game: launcher %.1f fps per pane, bare view %.1f fps, chromium %.1f fps per "
        "window, ratio %.2f (Phaser, 1500 sprites, both running)\n",
        gl.fps(), gb.fps(), gc.fps(), ratio(gl.fps(), gc.fps()));
    std::printf("game cpu: launcher %.1f ms per frame, chromium %.1f ms per frame, ratio %.2f\n",
                gl.of(&SideRun::cpuMsPerFrame), gc.of(&SideRun::cpuMsPerFrame),
                ratio(gl.of(&SideRun::cpuMsPerFrame), gc.of(&SideRun::cpuMsPerFrame)));
    std::printf("webgl: launcher %s, bare view %s, chromium %s\n", yesNo(gl.webgl()),
                yesNo(gb.webgl()), yesNo(gc.webgl()));
    return 0;
}

// One instrumented program, as the driver starts it: `--child mode [minutes]`.
int runChildMode(const QString& mode, int minutes) {
    if (mode == u"launcher"_s) return runLauncher();
    if (mode == u"soak-launcher"_s) return runSoakLauncher(minutes);
    if (mode == u"soak-bare"_s) return runSoakBare(minutes);
    return runBaseline(QUrl(qEnvironmentVariable("ZARVOK_BENCH_PAGE")));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && qstrcmp(argv[1], "--spin") == 0) spin();  // the soak's busy neighbour
    // The programs measured by the driver are started as programs of their own, with the
    // environment the bench was given. The instrumented runs of this program draw as the
    // launcher has it draw on this display, from the start of the process; the engine's
    // sandbox refuses to run as root, as Chromium's does, and is off for all of them alike.
    const bool child = argc >= 3 && qstrcmp(argv[1], "--child") == 0;
    if (child) prepareViewDrawing();
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The launcher's start, as its own main() has it; the bare program's is Qt's alone.
    if (child) {
        const QByteArray mode(argv[2]);
        if (mode.startsWith("launcher") || mode == "soak-launcher") {
            refuseSessionBusLaunch();
            startReadingFontConfiguration();
        }
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    finishReadingFontConfiguration();
    if (child) chooseViewDrawing();
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"--child"_s) {
        return runChildMode(args[2], args.value(3).toInt());
    }
    if (args.size() >= 3 && args[1] == u"frames"_s) {
        const int runs = std::max(1, args[2].toInt());
        return onStage([runs](Stage& stage) { return runFramesDriver(runs, stage); });
    }
    if (args.size() >= 3 && args[1] == u"soak"_s)
        return runSoakDriver(std::max(1, args[2].toInt()), args.value(3) == u"busy"_s);
    const int runs = args.size() >= 2 ? std::max(1, args[1].toInt()) : 3;
    return onStage([runs](Stage& stage) { return runDriver(runs, stage); });
}
