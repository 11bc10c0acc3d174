/*
 * Makes ImageControl opaque and lets painting be switched off while a child covers it, dropping
 * the picture until uncovered.
 */
#include "PictureBox.h"

namespace zarvok {

PictureBox::PictureBox(QWidget* parent) : ImageControl(parent) {
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAutoFillBackground(false);
}

void PictureBox::setCovered(bool covered) {
    if (covered_ == covered) return;
    covered_ = covered;
    if (covered_) releasePicture();
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    if (!covered_) ImageControl::paintEvent(event);
}

}  // namespace zarvok
