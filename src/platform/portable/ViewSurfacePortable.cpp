#include <qpa/qplatformbackingstore.h>
#include <QBackingStore>
#include <QGuiApplication>
#include <QQuickWidget>
#include <QWidget>
#include <QWindow>

#include "platform/browser/ViewSurface.h"

using namespace Qt::StringLiterals;

namespace zarvok {

namespace {

// A hidden widget of the kind the views draw with: a window made while it is on it is made for
// the views, and draws every frame through the graphics stack.
QWidget* addStandIn(QWidget* parent) {
    auto* standIn = new QQuickWidget(parent);
    standIn->hide();
    return standIn;
}

// An X11 window made for OpenGL still takes plainly painted frames. Such a window shows its
// first frames without waiting for the graphics stack, which takes a good part of a tenth of a
// second to come up with software OpenGL, and turns to it when the first view comes.
bool paintsBeforeTheViews() {
    return QGuiApplication::platformName() == u"xcb"_s;
}

}  // namespace

void prepareWindowForViews(QWidget* control) {
    QWidget* window = control->window();
    if (window == control || !paintsBeforeTheViews()) {
        addStandIn(control);
        return;
    }
    // Prepared for an earlier control already (or shown before it had any: Qt then makes it
    // anew when the first view comes).
    if (window->windowHandle()) return;
    // The kind of surface is settled when the window's QWindow is made: made now, with a
    // stand-in on the window, it is the views' kind, while the window's painting, settled when
    // its native window is made, stays plain.
    QWidget* standIn = addStandIn(window);
    window->setAttribute(Qt::WA_NativeWindow);
    delete standIn;
}

void readyWindowForViews(QWidget* control) {
    QWidget* window = control->window();
    const QWindow* handle = window->windowHandle();
    if (!handle || handle->surfaceType() != QSurface::OpenGLSurface) return;
    QBackingStore* store = window->backingStore();
    if (!store) {
        // Not shown yet: made with a stand-in on it, it draws through the graphics stack from
        // its first frame.
        addStandIn(control);
        return;
    }
    // The views' frames are put together with the window's own on the graphics stack; Qt takes
    // that way once a view is on the window, but sets the stack up only when a native window is
    // made.
    if (!store->handle()->rhi())
        store->handle()->setRhiConfig(
            QPlatformBackingStoreRhiConfig(QPlatformBackingStoreRhiConfig::OpenGL));
}

}  // namespace zarvok
