#pragma once

class QWidget;

namespace zarvok {

// The web views draw through the graphics stack (OpenGL, where the display offers it), and a
// window takes such drawing only if its native window was made for it: a window that gains a
// view later is made anew, and blinks away and back. This keeps a window that will hold views
// to one native window from its first showing.

// For `control`, which will hold a view, once it is on its window and before the window is
// first shown.
void prepareWindowForViews(QWidget* control);

}  // namespace zarvok
