#include <QByteArray>
#include <QtGlobal>

#include "platform/GraphicsDevice.h"

namespace zarvok {

namespace {
constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";  // read by Qt once, at the start
bool leftOut = false;
}  // namespace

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
