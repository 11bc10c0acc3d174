#pragma once

#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

#include "FakePlatform.h"

#include "app/Launcher.h"
#include "app/WindowLook.h"

namespace zarvok::test {

// The launcher's windows on fake host parts, reading the built launcher folder, as they stand
// once the first window is on screen (the application icon is set). Ending the launcher is
// counted instead of leaving the event loop.
struct TestLauncher {
    explicit TestLauncher(const QString& launcherFolder = QStringLiteral(ZARVOK_LAUNCHER_DIR))
        : launcher(fake.platform, launcherFolder) {
        launcher.context().endLauncher = [this] { ++endCount; };
        QGuiApplication::setWindowIcon(launcherIcon(launcher.context().launcherFolder));
    }

    FormRegistry& forms() { return launcher.forms(); }

    FakePlatform fake;
    Launcher launcher;
    int endCount = 0;
};

// Takes back the icon the fixture set, then lets the launcher show `first` as its first
// window, after which it gives every window without an icon of its own the launcher's: a
// window then shows the launcher's icon only if it really gets it.
inline void startWithTheLaunchersIcon(TestLauncher& t, QWidget& first) {
    QGuiApplication::setWindowIcon(QIcon());
    t.launcher.showFirstWindow(first);
}

// Whether `window` shows the icon the launcher gave, which has a picture for every size of
// the launcher's icon.
inline bool showsTheLaunchersIcon(const QWidget& window) {
    const QIcon given = QGuiApplication::windowIcon();
    if (given.isNull() || window.windowIcon().cacheKey() != given.cacheKey()) return false;
    const QList<QSize> sizes = given.availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        if (!sizes.contains(QSize(size, size))) return false;
    return true;
}

}  // namespace zarvok::test
