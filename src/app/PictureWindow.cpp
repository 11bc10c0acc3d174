#include "PictureWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/controls/ImageControl.h"

namespace zarvok {

PictureWindow::PictureWindow(FormContext& context, Qt::WindowFlags flags) : Form(context) {
    setWindowFlags(flags | Qt::FramelessWindowHint);
}

const QPixmap& PictureWindow::picture() const {
    return picture_.forScreen(devicePixelRatioF());
}

void PictureWindow::setPicture(const QPixmap& picture) {
    picture_.set(picture);
    update();
}

void PictureWindow::loadPicture(const QString& relativePath) {
    picture_.setFile(context().launcherFile(relativePath));
    update();
}

void PictureWindow::readPicturesAhead() {
    const qreal ratio = screen()->devicePixelRatio();
    picture_.readAhead(ratio);
    for (ImageControl* control : findChildren<ImageControl*>())
        if (control->isVisibleTo(this)) control->readPictureAhead(ratio);
}

void PictureWindow::setAlwaysOnTop(bool onTop) {
    platform().windowEffects.setAlwaysOnTop(this, onTop);
}

bool PictureWindow::isAlwaysOnTop() const {
    const Qt::WindowFlags flags =
        testAttribute(Qt::WA_WState_Created) ? windowHandle()->flags() : windowFlags();
    return flags.testFlag(Qt::WindowStaysOnTopHint);
}

void PictureWindow::followBandOf(const PictureWindow& owner) {
    const bool onTop = owner.isAlwaysOnTop();
    if (isAlwaysOnTop() != onTop) setAlwaysOnTop(onTop);
}

void PictureWindow::MoveWindow() {
    platform().windowEffects.startSystemMove(this);
}

void PictureWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawPicture(painter, QPoint(0, 0), picture());
}

// Only presses that no control took arrive here. Of those, the ones on the bare surface and
// on a plain label (a title, a text) move the window; what other controls let through (a
// button's right press, the empty parts of a tab control, a disabled slider) does nothing.
void PictureWindow::mousePressEvent(QMouseEvent* event) {
    if (!movesOnPress_) {
        Form::mousePressEvent(event);
        return;
    }
    event->accept();
    QWidget* at = childAt(event->position().toPoint());
    if (at && !qobject_cast<QLabel*>(at)) return;
    MoveWindow();
}

}  // namespace zarvok
