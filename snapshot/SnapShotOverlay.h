#pragma once

#include <QImage>
#include <QWidget>

#include "Selection.h"

namespace zarvok::snapshot {

// The picking surface: the captured screen, dimmed, with the picked rectangle shown
// undimmed together with its size in pixels. Drag with the left button to pick (or, inside
// the rectangle, to move it); Enter or a double-click inside it takes it; a right click
// drops it, and Esc (or a right click with nothing picked) gives up.
class SnapShotOverlay : public QWidget {
    Q_OBJECT
  public:
    // The screen picture carries its device pixel ratio; the surface is its logical size.
    explicit SnapShotOverlay(const QImage& screen, QWidget* parent = nullptr);

    QRect selection() const { return selection_.rect(); }

  signals:
    void accepted(const QImage& shot);  // the picked pixels
    void cancelled();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void accept();
    void cancel();

    QImage screen_;
    Selection selection_;
    bool finished_ = false;
    bool restoredFromStart_ = false;
};

}  // namespace zarvok::snapshot
