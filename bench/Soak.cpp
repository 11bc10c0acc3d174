#include "Soak.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>

#include "BareProgram.h"
#include "Common.h"
#include "ProcessTree.h"
#include "app/Launcher.h"
#include "floating/Form7.h"
#include "main_window/Form1.h"
#include "main_window/GamePane.h"
#include "platform/QtPlatform.h"
#include "platform/TrayIcon.h"
#include "platform/browser/PaneBrowser.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

using namespace Qt::StringLiterals;

namespace zarvok::bench {

namespace {

constexpr int kActionEvery = 10;  // seconds
constexpr int kBackAfter = 3;     // seconds from an action to its way back
constexpr int kActions = 4;       // tray, floating, a pane closed, a zoom move

// Warm-up: the first 2 minutes, in which the engine's caches and pools fill; a soak of less
// than 4 minutes takes its first half. Growth is counted from the end of the warm-up.
int warmUpMinutes(int minutes) {
    return std::min(2, minutes / 2);
}

void sampleMemory() {
    report("soak-main-mb", pssByKind(getpid())[u"main"_s].pssKb / 1024.0);
    report("soak-tree-mb", treeUsage(getpid()).pssKb / 1024.0);
}

// From the moment both pages have loaded: a settling pause, then every second a tick; on
// every tenth an action (`there`, in turn 0 .. kActions - 1), its way back (`back`) a few
// seconds later; memory at the start and after every minute; the end after `minutes`.
void runSoak(int minutes, std::function<void(int action)> there,
             std::function<void(int action)> back) {
    QTimer::singleShot(5000, [=] {
        sampleMemory();
        auto* clock = new QTimer;
        auto seconds = std::make_shared<int>(0);
        QObject::connect(clock, &QTimer::timeout, [=] {
            const int s = ++*seconds;
            const int action = (s / kActionEvery) % kActions;
            if (s % 60 == 0) sampleMemory();
            if (s >= minutes * 60) {
                clock->stop();
                QCoreApplication::exit(0);
                return;
            }
            if (s % kActionEvery == 0) there(action);
            if (s % kActionEvery == kBackAfter) back(action);
        });
        clock->start(1000);
    });
}

void onBothLoaded(QWebEngineView* view1, QWebEngineView* view2, std::function<void()> then) {
    auto loaded = std::make_shared<int>(0);
    for (QWebEngineView* view : {view1, view2})
        QObject::connect(view, &QWebEngineView::loadFinished, [=](bool) {
            if (++*loaded == 2) then();
        });
}

}  // namespace

[[noreturn]] void spin() {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}

int runSoakLauncher(int minutes) {
    QtPlatform host;
    Launcher launcher(host.platform(), QStringLiteral(ZARVOK_LAUNCHER_DIR));
    Form1& form = launcher.forms().get<Form1>();
    launcher.showFirstWindow(form);
    // Without a notification area the tray button leaves the window up with a message; the
    // window is then hidden and shown instead, which is what the tray does to it.
    const bool hasTray = host.platform().tray.available();
    if (!hasTray) std::fprintf(stderr, "bench-startup: no notification area; tray = hide\n");
    auto there = [&](int action) {
        switch (action) {
            case 0:
                if (hasTray)
                    form.Command5->click();
                else
                    form.hide();
                break;
            case 1:
                form.Command10->click();
                break;
            case 2:
                form.pane(1).close();
                break;
            default: {
                Slider* slider = form.pane(1).controls().slider;
                slider->setValue(75);
                emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
            }
        }
    };
    auto back = [&](int action) {
        switch (action) {
            case 0:
                form.ShowMainWindow();
                break;
            case 1:
                launcher.forms().get<Form7>().ShowMainWindow();
                break;
            case 2:
                form.pane(1).open();
                break;
            default: {
                Slider* slider = form.pane(1).controls().slider;
                slider->setValue(50);
                emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
            }
        }
    };
    // The panes' views appear once the window's first frame is on screen.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto view = [&](int number) {
            return qobject_cast<PaneBrowser*>(form.pane(number).controls().browser->widget())
                ->view();
        };
        if (!view(1) || !view(2)) return;
        watch.stop();
        onBothLoaded(view(1), view(2), [&] {
            // Both games running: pane 1 in front, pane 2 on its tab.
            form.pane(1).open();
            form.pane(2).open();
            form.TabControl1->setCurrentTab(0);
            runSoak(minutes, there, back);
        });
    });
    watch.start(0);
    const int code = QApplication::exec();
    launcher.forms().destroyAll();
    return code;
}

int runSoakBare(int minutes) {
    BareProgram bare(QUrl(u"http://127.0.0.1:8765/play/play.html"_s));
    bare.window().show();
    // The launcher's actions where the bare program has them: tray and floating mode hide
    // the window, a closed pane shows the other tab, the zoom is the engine's.
    auto there = [&](int action) {
        switch (action) {
            case 0:
            case 1:
                bare.hideWindow();
                break;
            case 2:
                bare.showTab(2);
                break;
            default:
                bare.view(1)->setZoomFactor(1.5);
        }
    };
    auto back = [&](int action) {
        switch (action) {
            case 0:
            case 1:
                bare.window().show();
                break;
            case 2:
                bare.showTab(1);
                break;
            default:
                bare.view(1)->setZoomFactor(1.0);
        }
    };
    onBothLoaded(bare.view(1), bare.view(2), [&] { runSoak(minutes, there, back); });
    return QApplication::exec();
}

int runSoakDriver(int minutes, bool busy) {
    std::vector<qint64> loads;
    const auto server = servePage(loads);
    if (!server) return 1;
    QProcess neighbour;
    if (busy) {
        neighbour.start(QCoreApplication::applicationFilePath(), {u"--spin"_s});
        neighbour.waitForStarted();
    }
    const int limit = (minutes * 60 + 180) * 1000;
    Figures launcher, bare;
    const bool ran = runChild(u"soak-launcher"_s, launcher, {QString::number(minutes)}, limit) &&
                     runChild(u"soak-bare"_s, bare, {QString::number(minutes)}, limit);
    if (busy) {
        neighbour.kill();
        neighbour.waitForFinished();
    }
    if (!ran) {
        std::fprintf(stderr, "bench-startup: a soak run failed\n");
        return 1;
    }
    const auto& launcherMain = launcher[u"soak-main-mb"_s];
    const auto& launcherTree = launcher[u"soak-tree-mb"_s];
    const auto& bareMain = bare[u"soak-main-mb"_s];
    const auto& bareTree = bare[u"soak-tree-mb"_s];
    std::printf("soak: %d minutes, an action every %d s, %s\n", minutes, kActionEvery,
                busy ? "one core kept busy by a neighbouring process" : "no busy neighbour");
    std::printf("%-8s %14s %14s %14s %14s   (PSS MB)\n", "minute", "launcher main", "launcher tree",
                "bare main", "bare tree");
    const size_t rows = std::min(launcherTree.size(), bareTree.size());
    for (size_t m = 0; m < rows; ++m)
        std::printf("%-8zu %14.1f %14.1f %14.1f %14.1f\n", m, launcherMain[m], launcherTree[m],
                    bareMain[m], bareTree[m]);
    const size_t warm = static_cast<size_t>(warmUpMinutes(minutes));
    auto growth = [warm](const std::vector<double>& tree) {
        if (tree.size() <= warm || tree[warm] <= 0) return 0.0;
        return (tree.back() - tree[warm]) / tree[warm] * 100.0;
    };
    std::printf("soak: launcher grew %.1f %% after warm-up, bare program %.1f %% (%d minutes)\n",
                growth(launcherTree), growth(bareTree), minutes);
    return 0;
}

}  // namespace zarvok::bench
