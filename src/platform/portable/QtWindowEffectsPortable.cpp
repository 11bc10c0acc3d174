// Window effects on hosts without Win32: Qt's own calls do all of it (QtWindowEffects.cpp);
// on X11 the server is asked where the pointer's buttons really are.
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

#include "platform/QtWindowEffects.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace zarvok {

// Each host hook answers false, so nothing is done through the window system itself for shadows,
// rounded regions, staying on top or moving.
bool QtWindowEffects::hostDropShadow(QWidget*) {
    return false;
}

bool QtWindowEffects::hostRoundRegion(QWidget*, int, int, int, int) {
    return false;
}

bool QtWindowEffects::hostOnTop(QWidget*, bool) {
    return false;
}

bool QtWindowEffects::hostSystemMove(QWidget*) {
    return false;
}

namespace windowhost {
namespace {
#if QT_CONFIG(xcb)
// Null when the application does not run on the X11 platform, and then the callers below fall back
// or do nothing.
xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif
}  // namespace

// Asks the X server which of the first three buttons are down now, with a round trip that waits.
// Without an X11 connection, or when the query gets no reply, it returns Qt's own record of the
// buttons.
Qt::MouseButtons buttonsHeld([[maybe_unused]] QWidget* window) {
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = x11Connection()) {
        // With a null error pointer, a failed query just gives a null reply.
        xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
            c, xcb_query_pointer(c, xcb_window_t(window->winId())), nullptr);
        if (reply) {
            Qt::MouseButtons held;
            if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) held |= Qt::LeftButton;
            if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_2) held |= Qt::MiddleButton;
            if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_3) held |= Qt::RightButton;
            // xcb replies are allocated with malloc and belong to the caller.
            std::free(reply);
            return held;
        }
    }
#endif
    return QGuiApplication::mouseButtons();
}

// Sends the window manager a _NET_WM_MOVERESIZE message with the cancel action to end a move. It
// does nothing without an X11 connection or when the atom cannot be had.
void cancelSystemMove([[maybe_unused]] QWidget* window) {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    static const char kName[] = "_NET_WM_MOVERESIZE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, sizeof kName - 1, kName), nullptr);
    if (!atom) return;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom->atom;
    message.data.data32[2] = 11;  // _NET_WM_MOVERESIZE_CANCEL
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1;  // asked by the application
    std::free(atom);
    // Window managers take such messages on the root window with these substructure masks, not on
    // the client's own window.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // Without a flush, the request can sit in xcb's buffer until something else is sent.
    xcb_flush(c);
#endif
}

}  // namespace windowhost

}  // namespace zarvok
