#include "Slider.h"

#include <QMouseEvent>

namespace zarvok {

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setMouseTracking(true);
    setRange(0, 100);
    setValue(50);
}

// A disabled slider lets the pointer through to whatever lies under it.
void Slider::changeEvent(QEvent* event) {
    QSlider::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
}

// The notifications follow the value change the press or drag causes, so a handler that
// reads the value sees the new one.
void Slider::mousePressEvent(QMouseEvent* event) {
    QSlider::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

// A move with no button held never drags: a drag whose release went elsewhere (to a message
// box that opened meanwhile) ends here instead of following the pointer.
void Slider::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton)
        endDrag();
    else
        QSlider::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

// Ends a drag (of the handle, or a held press on the groove that keeps paging) as a release
// would, without a MouseUp notification. Without a drag it changes nothing.
void Slider::endDrag() {
    const QPointF at = rect().center();
    QMouseEvent release(QEvent::MouseButtonRelease, at, mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QSlider::mouseReleaseEvent(&release);
    setSliderDown(false);
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

}  // namespace zarvok
