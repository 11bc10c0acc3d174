#pragma once

#include <Qt>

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

  private:
    // The host's part (win32/ or portable/): the window manager's own call where the host has
    // one and the window lives on that window system; false leaves the window to Qt's way.
    static bool hostDropShadow(QWidget* window);
    static bool hostRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                                int cornerHeight);
    static bool hostOnTop(QWidget* window, bool onTop);
    static bool hostSystemMove(QWidget* window);
};

// The host's view of the pointer during a window move (win32/ or portable/).
namespace windowhost {
// The buttons held at this moment, asked of the window system where it can tell: events come
// late, and a press may be handled after its release has already happened.
Qt::MouseButtons buttonsHeld(QWidget* window);
// Ends the window manager's move of `window` where it started.
void cancelSystemMove(QWidget* window);
}  // namespace windowhost

}  // namespace zarvok
