#pragma once

namespace zarvok {

// How the web views and the windows around them are drawn: through OpenGL where a graphics
// processor is behind it, in software where OpenGL itself is done in software (a display
// without a graphics processor, a virtual machine, a remote desktop). OpenGL done in software
// costs more than drawing in software outright: every frame of every page is copied into a
// texture and put together with the window by the processor anyway, and the software OpenGL
// keeps its own copies, several processor threads and its compiler. Browsers make the same
// choice.
//
// ZARVOK_VIEW_DRAWING=opengl or =software overrides the choice.
//
// Chosen once, after the application object is made and before the first window that will
// hold a view and the first web page; later calls change nothing.
void chooseViewDrawing();

}  // namespace zarvok
