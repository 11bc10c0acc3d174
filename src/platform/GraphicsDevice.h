#pragma once

namespace zarvok {

// Keeps Qt in this process from setting up OpenGL at all, where Qt draws through X11 and that
// is settled before the application object is made; false where it cannot be (or the user
// set it): where software drawing is asked for, OpenGL would only cost the start its loading.
bool leaveOutOpenGL();

// Whether leaveOutOpenGL() did: the programs the launcher starts then get the environment
// without it, and set up OpenGL as they would have.
bool openGLLeftOut();

}  // namespace zarvok
