#pragma once

#include "app/PictureWindow.h"

namespace zarvok {

// The floating window that stands in for the main window.
class Form7 : public PictureWindow {
    Q_OBJECT
  public:
    explicit Form7(FormContext& context);
};

}  // namespace zarvok
