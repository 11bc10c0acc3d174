#pragma once

#include "app/PictureWindow.h"

class QCheckBox;

namespace zarvok {

// The settings panel. Holds the option set in its controls for the life of the launcher.
class Form6 : public PictureWindow {
    Q_OBJECT
  public:
    explicit Form6(FormContext& context);

    QCheckBox* Check1;  // 窗体前置
};

}  // namespace zarvok
