// Program start on hosts without the Windows command interpreter. Window managers take no
// show state from the starting process, so the program shows its windows as it likes.
#include <QDir>
#include <QProcess>

#include "platform/GraphicsDevice.h"
#include "platform/QtProcessStarter.h"

namespace zarvok {

bool QtProcessStarter::startProgramFile(const QString& path, bool batchFile, ShowState show) {
    Q_UNUSED(show);
    if (batchFile) return false;  // nothing here runs batch files
    QProcess program;
    program.setProgram(path);
    program.setWorkingDirectory(QDir::currentPath());
    if (openGLLeftOut()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
        program.setProcessEnvironment(environment);
    }
    return program.startDetached();
}

bool QtProcessStarter::runsBatchFiles() const {
    return false;
}

}  // namespace zarvok
