#include <QApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/FormRegistry.h"
#include "app/Launcher.h"
#include "main_window/Form1.h"
#include "platform/EndSignals.h"
#include "platform/EngineVersions.h"
#include "platform/FontConfiguration.h"
#include "platform/QtPlatform.h"
#include "platform/SessionBus.h"
#include "platform/SessionPlatform.h"
#include "platform/ViewDrawing.h"

using namespace Qt::StringLiterals;

// Off unless asked for (QT_LOGGING_RULES="zarvok.startup.info=true"): the package test
// watches for the main window's creation with it.
Q_LOGGING_CATEGORY(lcStartup, "zarvok.startup", QtWarningMsg)

int main(int argc, char* argv[]) {
    // Asked before anything else: no display, no data folder, no engine started.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zarvok-launcher %s\n%s", ZARVOK_VERSION,
                    zarvok::engineVersions().toUtf8().constData());
        return 0;
    }
    // The environment is set before any thread runs: a thread reading it while it changes can
    // meet a freed list.
    zarvok::refuseSessionBusLaunch();         // before anything in the process can ask for a bus
    zarvok::prepareViewDrawing();             // before anything can set up OpenGL
    zarvok::startReadingFontConfiguration();  // while the application object is made
    // The platform is chosen here rather than by a start script, so that every way of
    // starting the launcher gets the same windows. It is passed as an argument: started
    // programs do not inherit it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    QByteArray platformOption("-platform");
    QByteArray platformName =
        zarvok::chosenPlatform(zarvok::sessionEnvironment(), arguments).toLocal8Bit();
    std::vector<char*> args(argv, argv + argc);
    if (!platformName.isEmpty())
        args.insert(args.end(), {platformOption.data(), platformName.data()});
    int count = int(args.size());
    args.push_back(nullptr);

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web engine asks for it
    QApplication app(count, args.data());
    QApplication::setApplicationName(u"zarvok-launcher"_s);
    QApplication::setOrganizationName(u"Zarvok"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    zarvok::finishReadingFontConfiguration();  // Qt reads fonts from here on
    zarvok::chooseViewDrawing();               // before the main window, which will hold the views
    // A desktop's log-out or shut-down ends the launcher as its own close does, with nothing
    // asked and nothing lost.
    zarvok::endOnHostRequest(&app, &zarvok::Launcher::endLauncher);

    // The platform outlives the windows: the panes' web profiles are released only after
    // every page, so the session data reaches the disk.
    zarvok::QtPlatform host;
    zarvok::Launcher launcher(host.platform());
    auto& mainWindow = launcher.forms().get<zarvok::Form1>();
    launcher.showFirstWindow(mainWindow);
    if (mainWindow.windowHandle()) {
        qCInfo(lcStartup).noquote()
            << "main window created, launcher folder" << launcher.context().launcherFolder;
    }
    launcher.reportStartProblems(&mainWindow);
    const int code = QApplication::exec();
    launcher.forms().destroyAll();
    return code;
}
