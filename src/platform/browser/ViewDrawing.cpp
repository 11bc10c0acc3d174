#include "ViewDrawing.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QString>
#include <utility>

#include "platform/GraphicsDevice.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

bool chosen = false;
bool chosenBeforeStart = false;

QByteArray askedDrawing() {
    return qgetenv("ZARVOK_VIEW_DRAWING").trimmed().toLower();
}

// Renderer names of OpenGL done by the processor: Mesa's llvmpipe, softpipe and swrast,
// Google's SwiftShader, Windows' own.
bool isSoftwareRenderer(const QString& renderer) {
    for (const auto& name : {u"llvmpipe"_s, u"softpipe"_s, u"software rasterizer"_s, u"swrast"_s,
                             u"swiftshader"_s, u"gdi generic"_s, u"microsoft basic render"_s})
        if (renderer.contains(name, Qt::CaseInsensitive)) return true;
    return false;
}

// The renderer behind the context every view shares (made with the application object when
// contexts are shared, as the web engine asks), read on a surface of its own: the driver is
// loaded already, so this costs well under a millisecond. No OpenGL at all counts as
// software.
bool openGLIsSoftware() {
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid()) return true;
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    if (!surface.isValid() || !shared->makeCurrent(&surface)) return true;
    const auto* renderer =
        reinterpret_cast<const char*>(shared->functions()->glGetString(GL_RENDERER));
    const bool result = !renderer || isSoftwareRenderer(QString::fromLatin1(renderer));
    shared->doneCurrent();
    return result;
}

void drawInSoftware() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine's own compositing in software too, as it would choose for itself on such a
    // renderer; its flags are read when the engine starts, with the first page.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu")) {
        if (!flags.isEmpty()) flags += ' ';
        flags += "--disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

}  // namespace

void prepareViewDrawing() {
    if (chosenBeforeStart) return;
    const QByteArray asked = askedDrawing();
    if (asked != "software" && (asked == "opengl" || hasGraphicsDevice())) return;
    chosenBeforeStart = true;
    drawInSoftware();
    leaveOutOpenGL();
}

void chooseViewDrawing() {
    if (std::exchange(chosen, true)) return;
    if (chosenBeforeStart) return;
    const QByteArray asked = askedDrawing();
    const bool software = asked == "software" || (asked != "opengl" && openGLIsSoftware());
    if (software) drawInSoftware();
}

}  // namespace zarvok
