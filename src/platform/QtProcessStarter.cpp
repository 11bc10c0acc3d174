#include "QtProcessStarter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zarvok {

bool QtProcessStarter::start(const QString& program, ShowState show) {
    Q_UNUSED(show);
    const QFileInfo info(QDir::current(), program);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("bat") || suffix == QLatin1String("cmd")) {
        return false;  // no command interpreter for batch files on this host
    }
    return QProcess::startDetached(info.absoluteFilePath(), {}, QDir::currentPath());
}

}  // namespace zarvok
