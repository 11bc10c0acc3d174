#pragma once

#include "FakePlatform.h"
#include "app/Launcher.h"

namespace zarvok::test {

// The launcher's windows on fake host parts, reading the built launcher folder. Ending the
// launcher is counted instead of leaving the event loop.
struct TestLauncher {
    explicit TestLauncher(const QString& launcherFolder = QStringLiteral(ZARVOK_LAUNCHER_DIR))
        : launcher(fake.platform, launcherFolder) {
        launcher.context().endLauncher = [this] { ++endCount; };
    }

    FormRegistry& forms() { return launcher.forms(); }

    FakePlatform fake;
    Launcher launcher;
    int endCount = 0;
};

}  // namespace zarvok::test
