#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zarvok {

bool makePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        // Made private from the start, so that nothing put in it is ever readable by others.
        QDir().mkpath(info.absolutePath());
        QDir().mkdir(path, kPrivateFolder);
    }
    narrowToOwner(path);
    return QFileInfo(path).isDir();
}

void narrowToOwner(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists()) return;  // a link's target is not ours to change
    const QFileDevice::Permissions wanted = info.isDir() ? kPrivateFolder : kPrivateFile;
    if ((info.permissions() & ~wanted &
         (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)) == 0)
        return;
    QFile::setPermissions(path, wanted);
}

}  // namespace zarvok
