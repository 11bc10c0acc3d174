// The bare window the launcher's visible start is measured against: a frameless window of
// the main window's size showing its picture, with nothing but Qt, as a program of its own.
//
//   bench-bare-window
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "main_window/Form1Layout.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    class Window : public QWidget {
      public:
        explicit Window(QPixmap p) : picture_(std::move(p)) {}

      protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture_); }

      private:
        QPixmap picture_;
    } window(QPixmap(QStringLiteral(ZARVOK_LAUNCHER_DIR "/") +
                     QString::fromLatin1(zarvok::kForm1Background)));
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(1008, 645);
    window.show();
    return QApplication::exec();
}
