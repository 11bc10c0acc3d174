#include "QtProcessStarter.h"

#include <QDir>
#include <QFileInfo>

namespace zarvok {

bool QtProcessStarter::start(const QString& program, ShowState show) {
    const QFileInfo info(QDir::current(), program);
    // Checked here because a command interpreter would start even for a missing batch file.
    if (!info.isFile()) return false;
    const QString suffix = info.suffix().toLower();
    const bool batchFile = suffix == QLatin1String("bat") || suffix == QLatin1String("cmd");
    return startProgramFile(info.absoluteFilePath(), batchFile, show);
}

}  // namespace zarvok
