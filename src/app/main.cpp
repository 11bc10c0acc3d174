#include <QApplication>

#include "app/FormRegistry.h"
#include "app/Launcher.h"
#include "main_window/Form1.h"
#include "platform/QtPlatform.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web engine asks for it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarvok-launcher"));
    QApplication::setOrganizationName(QStringLiteral("Zarvok"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The platform outlives the windows: the panes' web profiles are released only after
    // every page, so the session data reaches the disk.
    zarvok::QtPlatform host;
    zarvok::Launcher launcher(host.platform());
    zarvok::Form1& mainWindow = launcher.forms().get<zarvok::Form1>();
    mainWindow.show();
    launcher.reportStartProblems(&mainWindow);
    const int code = QApplication::exec();
    launcher.forms().destroyAll();
    return code;
}
