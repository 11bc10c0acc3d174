#include "PictureBox.h"

namespace zarvok {

PictureBox::PictureBox(QWidget* parent) : ImageControl(parent) {
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAutoFillBackground(false);
}

}  // namespace zarvok
