/*
 * Clamps a window's rectangle into a screen's available area one axis at a time, and centres a
 * window before clamping it the same way.
 */
#include "ScreenPlace.h"

namespace zarvok {

QPoint placeWithin(const QRect& area, const QPoint& wanted, const QSize& size) {
    QRect place(wanted, size);
    // With a 100-wide area at 0 and a window wanted at x 80, 40 wide, the right edge 119 passes
    // 99, so the window moves to x 60.
    if (place.width() > area.width() || place.right() > area.right())
        place.moveRight(area.right());
    else if (place.left() < area.left())
        place.moveLeft(area.left());
    if (place.height() > area.height() || place.top() < area.top())
        place.moveTop(area.top());
    else if (place.bottom() > area.bottom())
        place.moveBottom(area.bottom());
    return place.topLeft();
}

QPoint centredWithin(const QRect& area, const QSize& size) {
    QRect place(QPoint(), size);
    place.moveCenter(area.center());
    return placeWithin(area, place.topLeft(), size);
}

}  // namespace zarvok
