#include "ViewDrawing.h"

#include <QByteArray>
#include <QLoggingCategory>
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

enum class OpenGL { None, Processor, GraphicsProcessor };

// The renderer behind the context every view shares (made with the application object when
// contexts are shared, as the web engine asks), read on a surface of its own: the driver is
// loaded already, so this costs well under a millisecond.
OpenGL openGLKind() {
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid()) return OpenGL::None;
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    if (!surface.isValid() || !shared->makeCurrent(&surface)) return OpenGL::None;
    const auto* renderer =
        reinterpret_cast<const char*>(shared->functions()->glGetString(GL_RENDERER));
    const OpenGL kind = !renderer ? OpenGL::None
                        : isSoftwareRenderer(QString::fromLatin1(renderer))
                            ? OpenGL::Processor
                            : OpenGL::GraphicsProcessor;
    shared->doneCurrent();
    return kind;
}

// The engine reads its flags when it starts, with the first page.
void addEngineFlag(const QByteArray& flag) {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(flag)) return;
    if (!flags.isEmpty()) flags += ' ';
    flags += flag;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// A page that never reads the answers to its requests leaves them to the script engine's
// next full collection, which a page that makes little garbage of its own seldom gets: a
// collection asked for gives them back without a reload. Switches of the script engine given
// by the user are theirs alone: the engine takes only one such switch.
void offerGarbageCollection() {
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--js-flags")) return;
    addEngineFlag("--js-flags=--expose-gc");
}

void drawInSoftware() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine's own compositing in software too: there is no OpenGL to share with it.
    addEngineFlag("--disable-gpu");
}

// OpenGL done by the processor: WebGL offered through it (the engine refuses it there by
// itself, and a game may need it), while the pages' tiles and the engine's compositing are
// drawn by the engine's own software, which costs a page a half to a third of doing them
// through the processor's OpenGL.
void drawWithProcessorOpenGL() {
    addEngineFlag("--ignore-gpu-blocklist");
    addEngineFlag("--disable-gpu-rasterization");
    addEngineFlag("--disable-gpu-compositing");
}

}  // namespace

void prepareViewDrawing() {
    // The engine prints its graphics set-up on every start where it finds no graphics
    // processor; rules given in QT_LOGGING_RULES come after these and win.
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_s);
    if (chosenBeforeStart || askedDrawing() != "software") return;
    chosenBeforeStart = true;
    drawInSoftware();
    leaveOutOpenGL();
}

void chooseViewDrawing() {
    if (std::exchange(chosen, true)) return;
    offerGarbageCollection();
    if (chosenBeforeStart || askedDrawing() == "opengl") return;
    const OpenGL kind = openGLKind();
    if (kind == OpenGL::None)
        drawInSoftware();
    else if (kind == OpenGL::Processor)
        drawWithProcessorOpenGL();
}

}  // namespace zarvok
