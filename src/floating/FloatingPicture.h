#pragma once

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

namespace zarvok {

// The launcher's own emblem, drawn here, for when the floating window's picture cannot be
// used: without it the window would show nothing and could not be clicked.
QPixmap builtInFloatingPicture();

// The pixels of the picture that belong to the window for the pointer: every pixel whose
// alpha is not 0. Presses on the others reach the window below.
QBitmap pictureShape(const QImage& picture);

// Whether the picture has any pixel the pointer could reach.
bool hasVisiblePixels(const QImage& picture);

// The window's first place: as designed when the whole window fits into the screen's
// available area, else moved (not resized) just far enough to lie inside it.
QPoint firstPlace(const QPoint& designed, const QSize& window, const QRect& available);

}  // namespace zarvok
