// Program start on hosts without the Windows command interpreter. Window managers take no
// show state from the starting process, so the program shows its windows as it likes.
#include <QDir>
#include <QProcess>

#include "platform/QtProcessStarter.h"

namespace zarvok {

bool QtProcessStarter::startProgramFile(const QString& path, bool batchFile, ShowState show) {
    Q_UNUSED(show);
    if (batchFile) return false;  // nothing here runs batch files
    return QProcess::startDetached(path, {}, QDir::currentPath());
}

bool QtProcessStarter::runsBatchFiles() const {
    return false;
}

}  // namespace zarvok
