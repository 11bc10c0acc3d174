/*
 * Windows never leaves OpenGL out, so both questions answer false.
 */
#include "platform/GraphicsDevice.h"

namespace zarvok {

bool leaveOutOpenGL() {
    return false;
}

bool openGLLeftOut() {
    return false;
}

}  // namespace zarvok
