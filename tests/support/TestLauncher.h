#pragma once

#include <QGuiApplication>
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

}  // namespace zarvok::test
