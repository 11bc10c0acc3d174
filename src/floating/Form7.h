#pragma once

#include "app/PictureWindow.h"

namespace zarvok {

// The floating window that stands in for the main window: a small always-on-top picture
// without frame or task-bar button. The left button drags it, the right button pops up the
// menu of Form8, a double-click brings the main window back. It is hidden, never destroyed,
// between uses, so it keeps its place and its picture.
class Form7 : public PictureWindow {
    Q_OBJECT
  public:
    explicit Form7(FormContext& context);

    void Form_Load() override;

    // Shows the main window, active and in front, and hides this window.
    void ShowMainWindow();

    // The picture file, relative to the launcher folder.
    static QString picturePath();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Draws the picture once, at its natural size, and gives the window its size and shape.
    void DrawAlphaPng(const QString& path);

    int DragStartX = 0;  // the point grabbed by the last left press, in the window
    int DragStartY = 0;
    bool dragging_ = false;  // between a left press and its release
};

}  // namespace zarvok
