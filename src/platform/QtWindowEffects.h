#pragma once

#include "WindowEffects.h"

namespace zarvok {

class QtWindowEffects : public WindowEffects {
  public:
    void setLayered(QWidget* window, bool layered) override;
    void setLayeredAlpha(QWidget* window, int alpha) override;
    void addDropShadow(QWidget* window) override;
    void setRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                        int cornerHeight) override;
    void setAlwaysOnTop(QWidget* window, bool onTop) override;
    void startSystemMove(QWidget* window) override;
};

}  // namespace zarvok
