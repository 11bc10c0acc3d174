#pragma once

#include "app/PictureWindow.h"

namespace zarvok {

// The exit confirmation.
class Form2 : public PictureWindow {
    Q_OBJECT
  public:
    explicit Form2(FormContext& context);
};

}  // namespace zarvok
