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

// Called first in main(), before the application object. Where the machine has no graphics
// device (or software is asked for), the choice is software already, and Qt is kept from
// setting up OpenGL at all: loading the processor's OpenGL only to read its name took over
// 70 ms of the start and some 15 MB of the main process.
void prepareViewDrawing();

// Chosen once, after the application object is made and before the first window that will
// hold a view and the first web page, where prepareViewDrawing() left it open: from the
// renderer of the OpenGL made with the application object. Later calls change nothing.
void chooseViewDrawing();

}  // namespace zarvok
