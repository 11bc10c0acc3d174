#include "XEmbedTray.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply
#endif

#include <cstdlib>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLookMs = 500;

#if QT_CONFIG(xcb)
xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != u"xcb"_s) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The screen the display's name picks (":0.1" is screen 1), as the tray's selection names it.
int screenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : std::atoi(display.constData() + dot + 1);
}
#endif

}  // namespace

XEmbedTray::XEmbedTray(QObject* parent) : QObject(parent) {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber());
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, name.size(), name.constData()), nullptr);
    if (!atom) return;
    atom_ = atom->atom;
    free(atom);
    // The first answer is waited for: the area must say at once whether it is there.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom_), nullptr);
    present_ = owner && owner->owner != XCB_NONE;
    free(owner);
    looks_.setInterval(kLookMs);
    connect(&looks_, &QTimer::timeout, this, &XEmbedTray::look);
    looks_.start();
#endif
}

XEmbedTray::~XEmbedTray() {
#if QT_CONFIG(xcb)
    if (asking_)
        if (xcb_connection_t* c = x11Connection()) xcb_discard_reply(c, pending_);
#endif
}

// Takes the answer to the question of the last look, if it has come, then asks again. An
// answer still on its way is waited for at the next look; only an answer counts.
void XEmbedTray::look() {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    if (asking_) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(c, pending_, &reply, &error)) return;
        asking_ = false;
        if (reply) {
            const bool owned =
                static_cast<xcb_get_selection_owner_reply_t*>(reply)->owner != XCB_NONE;
            free(reply);
            const bool lost = present_ && !owned;
            present_ = owned;
            if (lost) emit gone();
        }
        free(error);
    }
    pending_ = xcb_get_selection_owner(c, atom_).sequence;
    asking_ = true;
    xcb_flush(c);
#endif
}

}  // namespace zarvok
