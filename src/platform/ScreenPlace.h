#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zarvok {

// Where a window of `size` stands when it is wanted with its top-left corner at `wanted` on a
// screen whose available area is `area`: moved as little as keeps it inside the area. A
// window wider or taller than the area keeps its top edge and its right edge inside, where
// its title row (the place to drag it) and its close button are.
QPoint placeWithin(const QRect& area, const QPoint& wanted, const QSize& size);

// The top-left corner of a window of `size` in the middle of `area`, or, where it does not
// fit, as placeWithin keeps it.
QPoint centredWithin(const QRect& area, const QSize& size);

}  // namespace zarvok
