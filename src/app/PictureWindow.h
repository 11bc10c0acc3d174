#pragma once

#include <QPixmap>

#include "Form.h"
#include "platform/Pictures.h"

namespace zarvok {

// A frameless window whose whole look is one picture, drawn at natural size from the top-left
// corner. A press of any mouse button on its bare surface, or on a plain label that lets
// presses through, lets the window manager move it.
class PictureWindow : public Form {
    Q_OBJECT
  public:
    // `flags` gives the window's type (Qt::Window, Qt::Tool); it is made frameless.
    PictureWindow(FormContext& context, Qt::WindowFlags flags = Qt::Window);

    // The picture for the screen the window is on (its 2x drawing on a high-density one).
    const QPixmap& picture() const;
    // Replaces the picture and redraws; the window's size stays.
    void setPicture(const QPixmap& picture);
    // The picture of a file of the launcher folder ("images/form1_background.jpg"); a missing
    // or unreadable file leaves the window without a picture.
    void loadPicture(const QString& relativePath);
    // The file the picture was read from; empty for a picture given by setPicture.
    QString pictureSource() const { return picture_.source(); }
    // Starts reading, on worker threads, the pictures of the window and of the controls that
    // show with it, so that its first frame does not read them one after another.
    void readPicturesAhead();

    // Puts the window above every window that is not always on top, or takes it out of that
    // band, through the window manager.
    void setAlwaysOnTop(bool onTop);
    bool isAlwaysOnTop() const;
    // Puts the window into the band of `owner` (above the others or not), so that a window
    // opened from a window kept on top never opens unseen beneath it.
    void followBandOf(const PictureWindow& owner);

    // Whether a press on the bare surface moves the window (on unless switched off).
    void setMovesOnPress(bool moves) { movesOnPress_ = moves; }

  protected:
    // Lets the window manager move the window with the pointer until the button comes up.
    void MoveWindow();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    ScreenPicture picture_;
    bool movesOnPress_ = true;
};

}  // namespace zarvok
