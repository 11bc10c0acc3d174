#include "Form7.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <cmath>

#include "FloatingPicture.h"
#include "Form8.h"
#include "app/FormRegistry.h"
#include "app/WindowLook.h"
#include "main_window/Form1.h"

using namespace Qt::StringLiterals;

namespace zarvok {

namespace {
// Where the window first stands, in pixels from the primary screen's top-left corner.
constexpr QPoint kFirstPlace(1119, 26);

// To nearest, halves to even.
int roundToWhole(qreal value) {
    return int(std::lrint(value));
}
}  // namespace

Form7::Form7(FormContext& context) : PictureWindow(context, Qt::Tool) {
    setWindowTitle(u"Zarvok悬浮窗口"_s);
    // The picture's transparent parts show what lies below, where the desktop blends them.
    setAttribute(Qt::WA_TranslucentBackground);
    setMovesOnPress(false);  // the window drags itself, with the left button only
}

QString Form7::picturePath() {
    return u"悬浮窗口/默认.png"_s;
}

void Form7::Form_Load() {
    setAlwaysOnTop(true);
    DrawAlphaPng(context().launcherFile(picturePath()));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // As designed where the whole window fits on the screen, else moved (not resized)
        // just far enough to lie inside it.
        move(placeWithin(screen->availableGeometry(), screen->geometry().topLeft() + kFirstPlace,
                         size()));
    } else {
        move(kFirstPlace);
    }
}

void Form7::DrawAlphaPng(const QString& path) {
    QPixmap picture = readPicture(path, devicePixelRatioF());
    if (!hasVisiblePixels(picture.toImage())) {
        // An empty window could be neither seen nor clicked, and the main window is hidden.
        picture = builtInFloatingPicture(devicePixelRatioF());
        const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        platform().messages.show(
            this, MessageIcon::Warning,
            u"悬浮窗口的图片%1不存在或无法使用，悬浮窗口改用内置图片。"_s.arg(file));
    }
    setPicture(picture);
    setFixedSize(picture.deviceIndependentSize().toSize());
    // Pixels with alpha 0 are no part of the window: presses there reach the window below.
    setMask(pictureShape(picture.toImage()));
}

void Form7::ShowMainWindow() {
    forms().get<Form1>().ShowMainWindow();
    hide();
}

void Form7::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        const QPointF grabbed = event->position();
        DragStartX = roundToWhole(grabbed.x());
        DragStartY = roundToWhole(grabbed.y());
        dragging_ = true;
    } else if (event->button() == Qt::RightButton) {
        forms().get<Form8>().Menu->popup(event->globalPosition().toPoint());
    }
}

// The point grabbed at the press stays under the pointer: the window's corner goes to the
// pointer less the grabbed point. Measured on the screen, so that a move the window manager
// has not carried out yet cannot make the window jump.
void Form7::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPointF pointer = event->globalPosition();
    move(roundToWhole(pointer.x()) - DragStartX, roundToWhole(pointer.y()) - DragStartY);
}

void Form7::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void Form7::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) ShowMainWindow();
}

// A message box that opens while the window is being dragged takes the pointer: the drag
// ends there, and the window stays where it was put instead of following the next move.
bool Form7::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::Hide) dragging_ = false;
    return PictureWindow::event(event);
}

// A close request from the window manager (Alt+F4, the task bar, a pager) leads back like
// 返回主界面: hiding this window alone would leave nothing on screen and no icon.
void Form7::closeEvent(QCloseEvent* event) {
    event->ignore();
    ShowMainWindow();
}

}  // namespace zarvok
