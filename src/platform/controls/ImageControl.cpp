/*
 * Draws a ScreenPicture at the top-left corner and turns mouse events into MouseDown, MouseMove
 * and Click signals in the control's own coordinates. Setting a picture or a file schedules a
 * repaint, which fetches the version for the current device pixel ratio.
 */
#include "ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace zarvok {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

const QPixmap& ImageControl::picture() const {
    return picture_.forScreen(devicePixelRatioF());
}

void ImageControl::setPicture(const QPixmap& picture) {
    picture_.set(picture);
    update();
}

void ImageControl::setPictureFile(const QString& path) {
    picture_.setFile(path);
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (picture().isNull()) return;
    QPainter painter(this);
    drawPicture(painter, QPoint(0, 0), picture());
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs the press to have started here and the release to land inside the control; any
    // release clears the press.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit Click();
}

}  // namespace zarvok
