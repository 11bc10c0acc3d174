#pragma once

#include "ImageControl.h"

namespace zarvok {

// A windowed container that paints its picture at the top-left corner and clips its children.
class PictureBox : public ImageControl {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);

    // A child covers the whole box (a game page over its artwork): the box draws nothing and
    // lets go of its picture meanwhile, and reads it again once uncovered.
    void setCovered(bool covered);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool covered_ = false;
};

}  // namespace zarvok
