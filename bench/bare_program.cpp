// The bare program as a program of its own, started by the bench as the launcher and Chromium
// are: two views of the play page (bench/BareProgram.h) with nothing but the engine's own
// settings and Qt's own drawing. The engine's switches come from QTWEBENGINE_CHROMIUM_FLAGS,
// Qt's drawing from QT_QUICK_BACKEND, as for any Qt WebEngine program.
//
//   bench-bare-program [page address]   (default: the play page on 127.0.0.1:8765)
#include <unistd.h>

#include <QApplication>
#include <QUrl>

#include "BareProgram.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    // The engine's sandbox refuses to run as root, as Chromium's does.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QUrl page(args.value(1, u"http://127.0.0.1:8765/play/play.html"_s));
    zarvok::bench::BareProgram bare(page);
    bare.window().show();
    return QApplication::exec();
}
