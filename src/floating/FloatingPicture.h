#pragma once

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

namespace zarvok {

// The launcher's own emblem, drawn here, for when the floating window's picture cannot be
// used: without it the window would show nothing and could not be clicked. Drawn for a
// screen of `devicePixelRatio`.
QPixmap builtInFloatingPicture(qreal devicePixelRatio = 1.0);

// The pixels of the picture that belong to the window for the pointer: every pixel whose
// alpha is not 0. Presses on the others reach the window below. The shape is in the window's
// own pixels: a pixel of a 2x picture's window belongs when any of its four drawn pixels does.
QBitmap pictureShape(const QImage& picture);

// Whether the picture has any pixel the pointer could reach.
bool hasVisiblePixels(const QImage& picture);

}  // namespace zarvok
