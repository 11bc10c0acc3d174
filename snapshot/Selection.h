#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zarvok::snapshot {

// The rectangle the user picks on a picture of the given size, in the picture's (logical)
// coordinates. A drag spans from the press point to the pointer in any direction; points
// off the picture count as its nearest edge. Pressing inside a picked rectangle drags it
// around instead, kept on the picture.
class Selection {
  public:
    explicit Selection(QSize bounds) : bounds_(bounds) {}

    void press(QPoint point);
    void moveTo(QPoint point);
    void release(QPoint point);
    void clear();

    // Normalised: never a negative width or height; empty until the pointer has moved.
    QRect rect() const { return rect_; }
    bool isEmpty() const { return rect_.isEmpty(); }
    bool isActive() const { return mode_ != Mode::Idle; }

  private:
    enum class Mode { Idle, Spanning, Moving };

    QPoint clamped(QPoint point) const;

    QSize bounds_;
    Mode mode_ = Mode::Idle;
    QPoint anchor_;      // the press point, for spanning and moving alike
    QRect pressedRect_;  // the rectangle when a move began
    QRect rect_;
};

}  // namespace zarvok::snapshot
