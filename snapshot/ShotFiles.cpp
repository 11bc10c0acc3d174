/*
 * Converts between the captured picture's logical coordinates and its device pixels, and cuts the
 * picked pixels out. It also names shot files by time and writes them as PNG without replacing any
 * existing file.
 */
#include "ShotFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zarvok::snapshot {

using namespace Qt::StringLiterals;

QSize logicalSize(const QImage& screen) {
    return (QSizeF(screen.size()) / screen.devicePixelRatio()).toSize();
}

QRect deviceRect(const QImage& screen, const QRect& logicalRect) {
    const qreal ratio = screen.devicePixelRatio();
    const QRectF device(logicalRect.x() * ratio, logicalRect.y() * ratio,
                        logicalRect.width() * ratio, logicalRect.height() * ratio);
    // toAlignedRect rounds outward to whole device pixels, and the intersection drops anything off
    // the picture. At ratio 1.5, logical (1,1,3,3) becomes (1.5,1.5,4.5,4.5), aligned to
    // (1,1,5,5).
    return device.toAlignedRect() & screen.rect();
}

QImage cropShot(const QImage& screen, const QRect& logicalRect) {
    QImage shot = screen.copy(deviceRect(screen, logicalRect));
    // A ratio of 1 makes the shot's size its device pixels, as saved and as put on the clipboard.
    shot.setDevicePixelRatio(1.0);
    return shot;
}

QString shotFileName(const QDateTime& when) {
    return u"Zarvok截图_%1.png"_s.arg(when.toString(u"yyyyMMdd_HHmmss"_s));
}

QString defaultShotFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}

SavedShot saveShot(const QImage& shot, const QString& folder, const QDateTime& when) {
    const QDir dir(folder);
    const QFileInfo name(shotFileName(when));
    QString path = dir.filePath(name.fileName());
    // Tries name_2, name_3 and so on until no file has that path. The check and the save below are
    // separate steps.
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = dir.filePath(u"%1_%2.png"_s.arg(name.completeBaseName()).arg(n));
    }
    // An empty image, a folder that cannot be made or a failed write each give saved false, and
    // the path is still returned.
    const bool saved = !shot.isNull() && QDir().mkpath(folder) && shot.save(path, "PNG");
    return {saved, QDir::toNativeSeparators(path)};
}

}  // namespace zarvok::snapshot
