// The window manager's calls on one top-level window, in plain Win32: no Qt here, so that
// these are built and run on their own (cross-compiled and under Wine in the tests).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace zarvok::win32 {

// Adds CS_DROPSHADOW to the style of the window's class. The bit belongs to the class, so
// every window of that class created afterwards casts the shadow too.
void addDropShadow(HWND window);

// Puts the window into the always-on-top band (HWND_TOPMOST) or takes it out of it
// (HWND_NOTOPMOST), in place: no size, no move, the window is not created again.
void setOnTop(HWND window, bool onTop);

// Gives the window a rounded-rectangle region from (0, 0) to (width, height) whose corners
// follow an ellipse of cornerWidth x cornerHeight, all in device pixels, and redraws it. The
// region then belongs to the window and replaces its previous one.
void setRoundRegion(HWND window, int width, int height, int cornerWidth, int cornerHeight);

// Lets the system move the window with the pointer: the system move command with the caption
// hit-test code (0xF012), after the mouse capture is let go. Posted, so that the press that
// started it is handled to its end before the system's move loop takes the mouse.
void startSystemMove(HWND window);

}  // namespace zarvok::win32
