#pragma once

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>

namespace zarvok::snapshot {

// The size of the picture in logical coordinates (its pixels over its device pixel ratio).
QSize logicalSize(const QImage& screen);

// A rectangle in the picture's logical coordinates as its device pixels, kept on the picture.
QRect deviceRect(const QImage& screen, const QRect& logicalRect);

// The pixels of a picked rectangle: the rectangle is in the picture's logical coordinates,
// the result has the picture's own (device) pixels at a ratio of 1.
QImage cropShot(const QImage& screen, const QRect& logicalRect);

// "Zarvok截图_yyyyMMdd_HHmmss.png".
QString shotFileName(const QDateTime& when);

// The folder shots go to: the user's Pictures folder (the home folder where there is none).
QString defaultShotFolder();

struct SavedShot {
    bool saved = false;
    QString path;  // where it went, or where it should have gone
};

// Saves the shot as PNG in the folder, making the folder when it is missing. A file of the
// same name is never replaced: "_2", "_3" ... are added to the name instead.
SavedShot saveShot(const QImage& shot, const QString& folder, const QDateTime& when);

}  // namespace zarvok::snapshot
