#pragma once

#include <QPixmap>
#include <QWidget>

#include "platform/Pictures.h"

namespace zarvok {

// A borderless picture holder: draws its picture at the top-left corner at natural size
// (with per-pixel alpha) and reports the pointer.
class ImageControl : public QWidget {
    Q_OBJECT
  public:
    explicit ImageControl(QWidget* parent = nullptr);

    // The picture for the screen the control is drawn on (its 2x drawing on a high-density
    // one).
    const QPixmap& picture() const;
    void setPicture(const QPixmap& picture);
    // The file is read when the picture is first needed: most controls start hidden.
    void setPictureFile(const QString& path);
    // Starts reading that file for a screen of `devicePixelRatio` (see ScreenPicture).
    void readPictureAhead(qreal devicePixelRatio) { picture_.readAhead(devicePixelRatio); }
    // Lets go of a picture read from its file until it is next drawn.
    void releasePicture() { picture_.release(); }
    // The file the picture was read from; empty for a picture given by setPicture.
    QString pictureSource() const { return picture_.source(); }

  signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y);
    // A press and release over the control.
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ScreenPicture picture_;
    bool pressed_ = false;
};

// A picture with per-pixel transparency, a tooltip and click and pointer reports.
class AlphaImage : public ImageControl {
    Q_OBJECT
  public:
    using ImageControl::ImageControl;
};

}  // namespace zarvok
