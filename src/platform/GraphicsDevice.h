#pragma once

namespace zarvok {

// Whether the machine has a device that OpenGL could draw with. Without one, OpenGL could only
// be done by the processor; that is known before any of it is loaded.
bool hasGraphicsDevice();

// Keeps Qt in this process from setting up OpenGL at all, where Qt draws through X11 and that
// is settled before the application object is made; false where it cannot be (or the user
// set it). The shared context the web engine makes at the start would otherwise load the
// processor's OpenGL, its compiler among it, only to learn that it is the processor's.
bool leaveOutOpenGL();

// Whether leaveOutOpenGL() did: the programs the launcher starts then get the environment
// without it, and set up OpenGL as they would have.
bool openGLLeftOut();

}  // namespace zarvok
