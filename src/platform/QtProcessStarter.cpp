#include "QtProcessStarter.h"

#include <QDir>
#include <QFileInfo>

namespace zarvok {

using namespace Qt::StringLiterals;

bool QtProcessStarter::start(const QString& program, ShowState show) {
    const QFileInfo info(QDir::current(), program);
    // Checked here because a command interpreter would start even for a missing batch file.
    if (!info.isFile()) return false;
    const QString suffix = info.suffix().toLower();
    const bool batchFile = suffix == u"bat"_s || suffix == u"cmd"_s;
    return startProgramFile(info.absoluteFilePath(), batchFile, show);
}

}  // namespace zarvok
