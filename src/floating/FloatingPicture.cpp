/*
 * Draws the fallback emblem, turns a picture's alpha into a one-bit window mask, and tests whether
 * a picture has any pixel with nonzero alpha. The mask and the test read the picture the same way,
 * converted to 32-bit ARGB rows, so a picture that passes the test gives a mask with at least one
 * set pixel.
 */
#include "FloatingPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>

namespace zarvok {

QPixmap builtInFloatingPicture(qreal devicePixelRatio) {
    constexpr int kSize = 96;
    // Painting uses 96-unit logical coordinates and the painter scales them by the image's ratio:
    // at 1.5, 96 becomes 144 drawn pixels, and qCeil keeps a fractional result from losing the
    // last row.
    const int drawn = qCeil(kSize * devicePixelRatio);
    QImage image(drawn, drawn, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // Corners outside the ring keep alpha 0 and so fall outside the mask.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // A gold ring round a blue disc, opaque to its edge so that all of it can be grabbed.
    QLinearGradient ring(0, 0, 0, kSize);
    ring.setColorAt(0, QColor(0xff, 0xf3, 0xb0));
    ring.setColorAt(0.45, QColor(0xf7, 0xc9, 0x48));
    ring.setColorAt(1, QColor(0x9a, 0x62, 0x0a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
    QRadialGradient disc(kSize / 2.0, kSize * 0.38, kSize * 0.45);
    disc.setColorAt(0, QColor(0x4f, 0xb2, 0xff));
    disc.setColorAt(1, QColor(0x0b, 0x2f, 0x78));
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(9, 9, kSize - 18, kSize - 18));

    // The Z of the launcher.
    QPainterPath z;
    z.moveTo(30, 28);
    z.lineTo(67, 28);
    z.lineTo(66, 36);
    z.lineTo(44, 61);
    z.lineTo(66, 61);
    z.lineTo(64, 69);
    z.lineTo(28, 69);
    z.lineTo(29, 61);
    z.lineTo(51, 36);
    z.lineTo(30, 36);
    z.closeSubpath();
    painter.setBrush(QColor(0xff, 0xe0, 0x70));
    painter.setPen(QPen(QColor(0x6b, 0x42, 0x04), 1.5));
    painter.drawPath(z);
    painter.end();
    return QPixmap::fromImage(image);
}

QBitmap pictureShape(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = argb.devicePixelRatio();
    // The mask is sized in window pixels: a 192x192 picture at ratio 2 gives 96x96.
    const QSize size = argb.deviceIndependentSize().toSize();
    QImage shape(size, QImage::Format_MonoLSB);
    shape.setColorCount(2);
    shape.setColor(0, QColor(Qt::color0).rgb());  // not part of the window
    shape.setColor(1, QColor(Qt::color1).rgb());  // part of the window
    // Every pixel starts outside the window; only nonzero alpha sets it.
    shape.fill(0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // At ratio 2, drawn rows 190 and 191 both land on row 95; qMin keeps rounding inside the
        // mask.
        const int shapeY = qMin(int(y / ratio), size.height() - 1);
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 0)
                shape.setPixel(qMin(int(x / ratio), size.width() - 1), shapeY, 1);
    }
    return QBitmap::fromImage(shape);
}

bool hasVisiblePixels(const QImage& picture) {
    if (picture.isNull()) return false;
    // With no alpha channel every pixel is opaque, so no scan is needed.
    if (!picture.hasAlphaChannel()) return true;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (std::any_of(row, row + argb.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; }))
            return true;
    }
    return false;
}

}  // namespace zarvok
