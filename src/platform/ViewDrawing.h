#pragma once

namespace zarvok {

// How the web views and the windows around them are drawn, chosen once for the process by the
// kind of machine, for the frames a game gets for its processor time:
// - OpenGL with a graphics processor behind it: OpenGL, with the engine's own settings.
// - OpenGL done by the processor (Mesa's llvmpipe on a machine or virtual machine without a
//   graphics processor, Xvfb, many remote desktops): OpenGL still, WebGL offered through it
//   (the engine refuses it there by itself), the pages' tiles and the engine's compositing in
//   the engine's own software. Drawing wholly in software instead costs a canvas game two to
//   three times the processor time per frame: without OpenGL the pages' main threads wait on
//   the main process thousands of times a second, which no switch of the engine's turns off;
//   and a game that needs WebGL would have no way to start.
// - No OpenGL at all: software, the engine's compositing too.
//
// ZARVOK_VIEW_DRAWING=opengl (OpenGL with the engine's own settings, whatever the renderer) or
// =software overrides the choice.

// Called first in main(), before the application object. Keeps the engine's report of its
// graphics set-up off the console unless QT_LOGGING_RULES asks for it
// ("qt.webenginecontext.info=true"); where software is asked for, Qt is kept from setting up
// OpenGL at all.
void prepareViewDrawing();

// Chosen once, after the application object is made and before the first window that will
// hold a view and the first web page: from the OpenGL made with the application object. Later
// calls change nothing. The engine's other switches are set here too, all before its start:
// the script engine offers a full garbage collection (gc()), which lets the panes give back
// what a page holds for nothing (see RendererMemoryWatch), unless the switches given to the
// engine already set the script engine's own.
void chooseViewDrawing();

}  // namespace zarvok
