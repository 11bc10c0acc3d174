/*
 * Tracks the rectangle picked on the picture through a press, moves and a release. press picks the
 * mode: a new rectangle spanned from a clamped anchor, or a move of the current one. moveTo then
 * reshapes or shifts rect_ by that mode, and release applies the last point before going back to
 * Idle.
 */
#include "Selection.h"

#include <algorithm>
#include <cstdlib>

namespace zarvok::snapshot {

QPoint Selection::clamped(QPoint point) const {
    return {std::clamp(point.x(), 0, bounds_.width()), std::clamp(point.y(), 0, bounds_.height())};
}

void Selection::press(QPoint point) {
    // A press on a non-empty rectangle drags it. anchor_ stays unclamped here because only the
    // offset from it is used.
    if (!rect_.isEmpty() && rect_.contains(point)) {
        mode_ = Mode::Moving;
        anchor_ = point;
        pressedRect_ = rect_;
        return;
    }
    mode_ = Mode::Spanning;
    anchor_ = clamped(point);
    // Starts at zero size, so a click without a drag leaves isEmpty() true.
    rect_ = QRect(anchor_, QSize(0, 0));
}

void Selection::moveTo(QPoint point) {
    if (mode_ == Mode::Spanning) {
        const QPoint end = clamped(point);
        // Corners as pixel edges: the width is the distance covered, in either direction.
        rect_ = QRect(std::min(anchor_.x(), end.x()), std::min(anchor_.y(), end.y()),
                      std::abs(end.x() - anchor_.x()), std::abs(end.y() - anchor_.y()));
    } else if (mode_ == Mode::Moving) {
        // The offset shifts the rectangle as it was at the press, not its current place. The clamp
        // keeps it whole on the picture: with a width of 100, a rectangle 30 wide at x 60 and an
        // offset of +20, x would be 80 and is clamped to 70.
        const QPoint offset = point - anchor_;
        const int x =
            std::clamp(pressedRect_.x() + offset.x(), 0, bounds_.width() - pressedRect_.width());
        const int y =
            std::clamp(pressedRect_.y() + offset.y(), 0, bounds_.height() - pressedRect_.height());
        rect_ = QRect(QPoint(x, y), pressedRect_.size());
    }
}

void Selection::release(QPoint point) {
    moveTo(point);
    mode_ = Mode::Idle;
}

void Selection::clear() {
    mode_ = Mode::Idle;
    rect_ = QRect();
}

}  // namespace zarvok::snapshot
