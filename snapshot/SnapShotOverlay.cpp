/*
 * Shows the captured screen as a frameless, always-on-top window of its logical size and dims all
 * of it. The picked part is redrawn undimmed, with a frame and its size in device pixels. Mouse
 * events feed the Selection, and each change repaints. accept and cancel share finished_, so at
 * most one of accepted or cancelled is ever emitted.
 */
#include "SnapShotOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "ShotFiles.h"

namespace zarvok::snapshot {

using namespace Qt::StringLiterals;

namespace {

constexpr QColor kDim(0, 0, 0, 120);
constexpr QColor kLabel(0, 0, 0, 180);
constexpr QColor kFrame(0, 174, 255);
constexpr int kPadding = 5;

// A text on a dark plate, placed by its top-left corner.
void drawPlate(QPainter& painter, QPoint topLeft, const QString& text) {
    QRect plate =
        painter.fontMetrics().boundingRect(text).adjusted(-kPadding, -kPadding, kPadding, kPadding);
    plate.moveTopLeft(topLeft);
    painter.fillRect(plate, kLabel);
    painter.setPen(Qt::white);
    painter.drawText(plate, Qt::AlignCenter, text);
}

}  // namespace

SnapShotOverlay::SnapShotOverlay(const QImage& screen, QWidget* parent)
    : QWidget(parent), screen_(screen), selection_(logicalSize(screen)) {
    setObjectName(u"SnapShotOverlay"_s);
    setWindowTitle(u"Zarvok截图"_s);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // paintEvent covers every pixel itself, so no background is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    resize(logicalSize(screen));
}

void SnapShotOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Black covers any part of the window the picture does not reach, such as when full screen is
    // larger than its logical size.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QRect(QPoint(0, 0), logicalSize(screen_)), screen_);
    painter.fillRect(rect(), kDim);

    const QRect picked = selection_.rect();
    if (picked.isEmpty()) {
        // Shown only while nothing is picked, centred 24 px below the top.
        const QString hint = u"按住鼠标左键拖动选择区域，回车或双击保存，右键重选，Esc取消"_s;
        const int hintWidth = painter.fontMetrics().horizontalAdvance(hint) + 2 * kPadding;
        drawPlate(painter, QPoint((width() - hintWidth) / 2, 24), hint);
        return;
    }

    // The picked part undimmed, framed, with the size it will be saved at.
    painter.drawImage(picked, screen_, deviceRect(screen_, picked));
    painter.setPen(QPen(kFrame, 1));
    // Shrunk by one so the 1 px frame lies on the rectangle's last row and column, not just past
    // them.
    painter.drawRect(picked.adjusted(0, 0, -1, -1));
    // The size is what cropShot will produce: a logical 100 by 50 at ratio 2 reads 200 × 100.
    const QSize pixels = deviceRect(screen_, picked).size();
    const QString size = u"%1 × %2"_s.arg(pixels.width()).arg(pixels.height());
    const int plateHeight = painter.fontMetrics().height() + 2 * kPadding;
    // The plate sits 2 px above the pick when it fits below the window's top edge, otherwise 2 px
    // inside its top-left corner.
    const bool roomAbove = picked.top() >= plateHeight + 2;
    drawPlate(
        painter,
        roomAbove ? picked.topLeft() - QPoint(0, plateHeight + 2) : picked.topLeft() + QPoint(2, 2),
        size);
}

void SnapShotOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selection_.press(event->position().toPoint());
        update();
    } else if (event->button() == Qt::RightButton) {
        // With nothing picked, a right click gives up; otherwise it only drops the pick, and the
        // surface stays open.
        if (selection_.isEmpty()) {
            cancel();
        } else {
            selection_.clear();
            update();
        }
    }
}

void SnapShotOverlay::mouseMoveEvent(QMouseEvent* event) {
    // Moves count only between a left press and its release.
    if (!selection_.isActive()) return;
    selection_.moveTo(event->position().toPoint());
    update();
}

void SnapShotOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selection_.isActive()) return;
    selection_.release(event->position().toPoint());
    update();
}

void SnapShotOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    // An empty pick contains no point, and accept refuses it anyway.
    if (event->button() == Qt::LeftButton &&
        selection_.rect().contains(event->position().toPoint()))
        accept();
}

void SnapShotOverlay::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            cancel();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void SnapShotOverlay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // restoredFromStart_ makes this happen at most once, and only for a change into the minimized
    // state.
    if (event->type() != QEvent::WindowStateChange || restoredFromStart_) return;
    // The launcher starts this program minimized; Windows applies that to the first window
    // shown. The picking surface comes up full screen all the same, once.
    if (windowState() & Qt::WindowMinimized) {
        restoredFromStart_ = true;
        // Deferred to the event loop so the new state is set after this state change has been
        // handled.
        QTimer::singleShot(0, this, [this] {
            setWindowState(Qt::WindowFullScreen);
            raise();
            activateWindow();
        });
    }
}

void SnapShotOverlay::accept() {
    // Enter with nothing picked does nothing, and a second accept after either outcome is ignored.
    if (finished_ || selection_.isEmpty()) return;
    finished_ = true;
    emit accepted(cropShot(screen_, selection_.rect()));
}

void SnapShotOverlay::cancel() {
    if (finished_) return;
    finished_ = true;
    emit cancelled();
}

}  // namespace zarvok::snapshot
