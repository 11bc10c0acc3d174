/*
 * Records when top-level windows appear, by opening a separate X connection and asking the root
 * window for notices about its children. Each map notice that is not override-redirect is stored
 * with the time the socket became readable. place asks the server directly for a window's
 * geometry.
 */
#include "MapWatch.h"

#include <QSocketNotifier>
#include <cstdlib>

#include "Common.h"

namespace zarvok::bench {

MapWatch::MapWatch() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen that xcb_connect chose, so root_ is that screen's root.
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    connection_ = connection;
    root_ = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    notifier_ =
        new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &MapWatch::read);
}

MapWatch::~MapWatch() {
    if (connection_) xcb_disconnect(connection_);
}

void MapWatch::read() {
    const qint64 at = nowNs();
    // Every notice queued when the socket fires shares the one reading `at`.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit only marks events sent by clients and is masked off.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == root_ && !map->override_redirect)
                mapped_.push_back({at, map->window});
        }
        std::free(event);
    }
}

QRect MapWatch::place(xcb_window_t window) const {
    if (!connection_) return {};
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    // Empty on no connection or when the window no longer exists.
    if (!geometry) return {};
    const QRect place(geometry->x, geometry->y, geometry->width, geometry->height);
    std::free(geometry);
    return place;
}

}  // namespace zarvok::bench
