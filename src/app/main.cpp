#include <QApplication>
#include <QLoggingCategory>

#include "app/FormRegistry.h"
#include "app/Launcher.h"
#include "main_window/Form1.h"
#include "platform/QtPlatform.h"

using namespace Qt::StringLiterals;

// Off unless asked for (QT_LOGGING_RULES="zarvok.startup.info=true"): the package test
// watches for the main window's creation with it.
Q_LOGGING_CATEGORY(lcStartup, "zarvok.startup", QtWarningMsg)

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web engine asks for it
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"zarvok-launcher"_s);
    QApplication::setOrganizationName(u"Zarvok"_s);
    QApplication::setQuitOnLastWindowClosed(false);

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
