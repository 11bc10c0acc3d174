#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <future>

class QPainter;

namespace zarvok {

// The launcher folder holds each picture twice: "name.png" for screens of ordinary density and
// "name@2x.png", drawn at twice the size, for screens scaled above 1 (125 %, 150 %, 200 %).
// Every picture a window shows is read here.

// Reads a picture file by the reader its suffix names. Qt on its own tries every image plug-in
// on a PNG before its built-in reader, which loads all ten of them and their libraries; a file
// whose content does not match its suffix is still read, that way. Null when unreadable.
QImage readImage(const QString& file);

// The file to read for a screen of `devicePixelRatio`: above 1 the 2x drawing, where it
// exists and is exactly twice the size of the 1x picture (a 1x picture replaced by another
// one is not shown as the 2x drawing of the one it replaced); otherwise `file` itself.
QString pictureFileFor(const QString& file, qreal devicePixelRatio);

// The picture for that screen. Its device pixel ratio is 2 when the 2x drawing was read, so
// that it keeps the size of its 1x picture on screen. Null when the file cannot be read.
QPixmap readPicture(const QString& file, qreal devicePixelRatio);

// Draws `picture` at its 1x size with its top-left corner at `at`. At 125 % and 150 % the 2x
// drawing is scaled down smoothly rather than by dropping pixels.
void drawPicture(QPainter& painter, const QPoint& at, const QPixmap& picture);

// A picture shown by a widget: either read from a file, again whenever the widget is drawn at
// another density than it was read for, or given as it is.
class ScreenPicture {
  public:
    // The file is read when the picture is first needed: most controls start hidden.
    void setFile(const QString& file);
    void set(const QPixmap& picture);
    // Starts reading the file for a screen of `devicePixelRatio` on a worker thread, so that a
    // window's first frame does not wait for its pictures one after another; forScreen takes
    // what was read.
    void readAhead(qreal devicePixelRatio);

    // Lets go of a picture read from a file; it is read again when next needed.
    void release();

    // The picture for a screen of `devicePixelRatio`.
    const QPixmap& forScreen(qreal devicePixelRatio) const;
    // The file the picture was last read from; empty for a given picture.
    QString source() const { return source_; }

  private:
    struct Read {
        QString source;
        QImage image;
    };

    QString file_;  // empty for a given picture
    mutable std::shared_future<Read> ahead_;
    bool aheadForHighDensity_ = false;
    mutable QPixmap picture_;
    mutable QString source_;
    mutable bool read_ = false;
    mutable bool readForHighDensity_ = false;
};

}  // namespace zarvok
