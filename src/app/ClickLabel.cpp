#include "ClickLabel.h"

#include <QMouseEvent>

namespace zarvok {

using namespace Qt::StringLiterals;

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    // Keeps a skin's label background or border from covering the drawn face.
    setStyleSheet(u"background: transparent; border: none;"_s);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) pressed_ = true;
    emit MouseDown(event->button());
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) emit Click();
}

}  // namespace zarvok
