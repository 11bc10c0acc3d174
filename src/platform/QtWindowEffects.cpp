#include "QtWindowEffects.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace zarvok {

namespace {
// The alpha a layered window is drawn with, kept on the window so that switching layering
// off and on again restores it.
constexpr const char* kAlphaProperty = "zarvokLayeredAlpha";
constexpr const char* kLayeredProperty = "zarvokLayered";

// Moves a window with the pointer until `button` comes up. The window manager's own move
// (startSystemMove) ends only when the left button comes up: started from another button it
// would go on following the pointer after that button's release.
class ButtonDrag : public QObject {
  public:
    ButtonDrag(QWidget* window, Qt::MouseButton button)
        : QObject(window),
          window_(window),
          button_(button),
          offset_(QCursor::pos() - window->frameGeometry().topLeft()) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Also a move without the button ends it: its release went elsewhere.
        if (!mouse->buttons().testFlag(button_)) {
            qApp->removeEventFilter(this);
            deleteLater();
        } else if (event->type() == QEvent::MouseMove) {
            window_->move(mouse->globalPosition().toPoint() - offset_);
        }
        return false;
    }

  private:
    QWidget* window_;
    Qt::MouseButton button_;
    QPoint offset_;
};

#if QT_CONFIG(xcb)
xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

// The buttons held at this moment. Events come late: a press may be handled after its
// release has already happened, so the X server is asked where there is one.
Qt::MouseButtons buttonsHeldNow(QWidget* window) {
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = x11Connection()) {
        xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
            c, xcb_query_pointer(c, xcb_window_t(window->winId())), nullptr);
        if (reply) {
            Qt::MouseButtons held;
            if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) held |= Qt::LeftButton;
            if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_2) held |= Qt::MiddleButton;
            if (reply->mask & XCB_KEY_BUT_MASK_BUTTON_3) held |= Qt::RightButton;
            std::free(reply);
            return held;
        }
    }
#else
    Q_UNUSED(window);
#endif
    return QGuiApplication::mouseButtons();
}

// Ends the window manager's move of `window` where it started.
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
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
#endif
}

// The window manager's move follows the pointer until it sees the button come up. A release
// that came before the window manager took the pointer reaches the launcher instead, and the
// window would then follow the pointer with no button held until the next click: such a
// release ends the move.
class SystemMoveWatch : public QObject {
  public:
    explicit SystemMoveWatch(QWidget* window) : QObject(window), window_(window) {
        if (current_) delete current_.data();
        current_ = this;
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonRelease && type != QEvent::MouseMove) return false;
        if (static_cast<QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton)) return false;
        qApp->removeEventFilter(this);
        cancelSystemMove(window_);
        deleteLater();
        return false;
    }

  private:
    QWidget* window_;
    static inline QPointer<SystemMoveWatch> current_;
};

void applyOpacity(QWidget* window) {
    const bool layered = window->property(kLayeredProperty).toBool();
    const QVariant alpha = window->property(kAlphaProperty);
    window->setWindowOpacity(layered && alpha.isValid() ? alpha.toInt() / 255.0 : 1.0);
}
}  // namespace

void QtWindowEffects::setLayered(QWidget* window, bool layered) {
    window->setProperty(kLayeredProperty, layered);
    applyOpacity(window);
}

void QtWindowEffects::setLayeredAlpha(QWidget* window, int alpha) {
    window->setProperty(kAlphaProperty, qBound(0, alpha, 255));
    applyOpacity(window);
}

void QtWindowEffects::addDropShadow(QWidget* window) {
    // Without a window-manager call for it the compositor decides; a frameless window only
    // keeps asking for one. (Changing flags re-creates a shown window, so only when needed.)
    if (window->windowFlags() & Qt::NoDropShadowWindowHint)
        window->setWindowFlag(Qt::NoDropShadowWindowHint, false);
}

void QtWindowEffects::setRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                                     int cornerHeight) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), cornerWidth / 2.0, cornerHeight / 2.0);
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void QtWindowEffects::setAlwaysOnTop(QWidget* window, bool onTop) {
    if (QWindow* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
    } else {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
}

void QtWindowEffects::startSystemMove(QWidget* window) {
    // A press whose buttons are all up again is over: there is nothing to follow.
    const Qt::MouseButtons held = buttonsHeldNow(window) & QGuiApplication::mouseButtons();
    if (held == Qt::NoButton) return;
    if (held.testFlag(Qt::LeftButton)) {
        QWindow* handle = window->windowHandle();
        if (handle && handle->startSystemMove()) new SystemMoveWatch(window);
        return;
    }
    new ButtonDrag(window, held.testFlag(Qt::RightButton) ? Qt::RightButton : Qt::MiddleButton);
}

}  // namespace zarvok
