#include "platform/GraphicsDevice.h"

namespace zarvok {

// Windows names no device ahead; its OpenGL is read when the application object has made it.
bool hasGraphicsDevice() {
    return true;
}

bool leaveOutOpenGL() {
    return false;
}

bool openGLLeftOut() {
    return false;
}

}  // namespace zarvok
