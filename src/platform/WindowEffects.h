#pragma once

class QWidget;

namespace zarvok {

// The window manager's effects on a top-level window.
class WindowEffects {
  public:
    virtual ~WindowEffects() = default;

    // A layered window is drawn with the alpha last given by setLayeredAlpha; a window that is
    // not layered is drawn fully opaque. A layered window of alpha 0 takes no pointer input:
    // clicks go to what lies under it.
    virtual void setLayered(QWidget* window, bool layered) = 0;
    virtual void setLayeredAlpha(QWidget* window, int alpha) = 0;
    virtual void addDropShadow(QWidget* window) = 0;
    // Clips the window to a rounded rectangle (0, 0)-(width, height) whose corners follow an
    // ellipse of cornerWidth x cornerHeight pixels; a new region replaces the previous one.
    virtual void setRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                                int cornerHeight) = 0;
    virtual void setAlwaysOnTop(QWidget* window, bool onTop) = 0;
    // Lets the window manager move the window with the pointer until the button is released.
    virtual void startSystemMove(QWidget* window) = 0;
};

}  // namespace zarvok
