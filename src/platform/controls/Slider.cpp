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

void Slider::mouseMoveEvent(QMouseEvent* event) {
    QSlider::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

}  // namespace zarvok
