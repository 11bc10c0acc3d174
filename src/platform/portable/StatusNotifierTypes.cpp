/*
 * Turns a QIcon into the pixel lists that a StatusNotifierItem panel reads, and marshals those
 * pictures and the tooltip as D-Bus structures. statusNotifierImages picks the sizes, and imageOf
 * squares each pixmap and writes its pixels. registerStatusNotifierTypes must run before these
 * types are sent, so that QtDBus uses the operators below.
 */
#include "StatusNotifierTypes.h"

#include <QDBusMetaType>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <algorithm>

namespace zarvok {

namespace {

constexpr int kLargestSize = 64;  // larger pictures only cost the bus: no panel is that tall
// Added when the icon lacks them, so a panel drawing at these sides gets a picture made for that
// size.
constexpr int kPanelSizes[] = {16, 24};

// A pixmap that is not square is centred on a transparent square of its longer side. For example,
// 16x10 gives 16x16 with 3 empty rows above and below it.
StatusNotifierImage imageOf(const QPixmap& pixmap) {
    QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const int side = std::max(picture.width(), picture.height());
    if (picture.width() != picture.height()) {
        QImage square(side, side, QImage::Format_ARGB32);
        square.fill(Qt::transparent);
        QPainter(&square).drawImage((side - picture.width()) / 2, (side - picture.height()) / 2,
                                    picture);
        picture = square;
    }
    // Holds side*side*4 bytes, and the loop below writes every one of them.
    StatusNotifierImage image{side, side, QByteArray(side * side * 4, Qt::Uninitialized)};
    auto* out = reinterpret_cast<uchar*>(image.pixels.data());
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        // ARGB32 keeps each pixel as a native 0xAARRGGBB word. Writing it big-endian yields the
        // bytes A, R, G, B on any host.
        for (int x = 0; x < side; ++x, out += 4) qToBigEndian(row[x], out);
    }
    return image;
}

}  // namespace

StatusNotifierImages statusNotifierImages(const QIcon& icon) {
    QList<QSize> sizes;
    for (const QSize& size : icon.availableSizes())
        if (std::max(size.width(), size.height()) <= kLargestSize) sizes << size;
    for (const int side : kPanelSizes)
        if (!sizes.contains(QSize(side, side))) sizes << QSize(side, side);
    StatusNotifierImages images;
    for (const QSize& size : sizes) {
        // At the size asked for, not the screen's density: the panel scales for its own.
        const QPixmap pixmap = icon.pixmap(size, 1.0);
        // Null pixmaps, such as those of an empty icon, are skipped, so the list can be empty.
        if (!pixmap.isNull()) images << imageOf(pixmap);
    }
    return images;
}

void registerStatusNotifierTypes() {
    qDBusRegisterMetaType<StatusNotifierImage>();
    qDBusRegisterMetaType<StatusNotifierImages>();
    qDBusRegisterMetaType<StatusNotifierToolTip>();
}

// Field order must match the D-Bus signature, and each reading operator below takes the fields in
// the same order as its writer.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierImage& image) {
    argument.beginStructure();
    argument << image.width << image.height << image.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierImage& image) {
    argument.beginStructure();
    argument >> image.width >> image.height >> image.pixels;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.images << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.images >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

}  // namespace zarvok
