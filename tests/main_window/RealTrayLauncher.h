#pragma once

#include <QGuiApplication>
#include <QtTest>

#include "FakePlatform.h"
#include "app/Launcher.h"
#include "app/WindowLook.h"
#include "main_window/Form1.h"
#include "platform/QtTrayIcon.h"

namespace zarvok::test {

// The launcher's windows on fakes, except for the icon: the real one (QtTrayIcon), in whatever
// notification area the host has. The main window is shown as after start-up.
struct RealTrayLauncher {
    RealTrayLauncher() : launcher(platform, QStringLiteral(ZARVOK_LAUNCHER_DIR)) {
        QGuiApplication::setWindowIcon(launcherIcon(launcher.context().launcherFolder));
        main.show();
        if (!QTest::qWaitForWindowExposed(&main)) qFatal("main window not exposed");
    }

    FakePlatform fake;
    QtTrayIcon tray;
    Platform platform = fake.with(tray);
    Launcher launcher;
    Form1& main = launcher.forms().get<Form1>();
};

}  // namespace zarvok::test
