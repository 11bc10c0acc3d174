#include <glob.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/GraphicsDevice.h"

namespace zarvok {

namespace {
constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";  // read by Qt once, at the start
bool leftOut = false;

bool anyPath(const char* pattern) {
    glob_t found{};
    const bool any = glob(pattern, GLOB_NOSORT, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}
}  // namespace

// Mesa draws with a device under /dev/dri; NVIDIA's own driver may have only /dev/nvidia*.
bool hasGraphicsDevice() {
    return anyPath("/dev/dri/renderD*") || anyPath("/dev/dri/card*") ||
           anyPath("/dev/nvidia[0-9]*");
}

bool leaveOutOpenGL() {
    if (qEnvironmentVariableIsSet(kGlIntegration)) return false;
    qputenv(kGlIntegration, QByteArrayLiteral("none"));
    leftOut = true;
    return true;
}

bool openGLLeftOut() {
    return leftOut;
}

}  // namespace zarvok
