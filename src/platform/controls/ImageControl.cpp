#include "ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace zarvok {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

const QPixmap& ImageControl::picture() const {
    if (!pictureFile_.isNull()) {
        picture_ = QPixmap(pictureFile_);
        pictureFile_.clear();
    }
    return picture_;
}

void ImageControl::setPicture(const QPixmap& picture) {
    picture_ = picture;
    pictureFile_.clear();
    update();
}

void ImageControl::setPictureFile(const QString& path) {
    picture_ = QPixmap();
    pictureFile_ = path;
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (picture().isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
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
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit Click();
}

}  // namespace zarvok
