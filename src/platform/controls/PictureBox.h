#pragma once

#include "ImageControl.h"

namespace zarvok {

// A windowed container that paints its picture at the top-left corner and clips its children.
class PictureBox : public ImageControl {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);
};

}  // namespace zarvok
