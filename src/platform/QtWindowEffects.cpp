#include "QtWindowEffects.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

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

// A Wayland compositor lets no client fade its window, place it or keep it above the others:
// Qt's Wayland platform warns at each such request. There they are skipped quietly.
bool compositorDecides() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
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
        windowhost::cancelSystemMove(window_);
        deleteLater();
        return false;
    }

  private:
    QWidget* window_;
    static inline QPointer<SystemMoveWatch> current_;
};

// A fully transparent window lets the pointer through to what lies under it. The window
// system is told so (on X11 an empty input shape), which leaves the native window as it is;
// pointer input that reaches the window all the same (a host that cannot route it past) is
// dropped here before any control sees it.
class PointerPassage : public QObject {
  public:
    // The passage of `window`; null until it was first fully transparent.
    static PointerPassage* find(QWidget* window) {
        return static_cast<PointerPassage*>(
            window->findChild<QObject*>(kPassageName, Qt::FindDirectChildrenOnly));
    }
    static PointerPassage& of(QWidget* window) {
        PointerPassage* passage = find(window);
        return passage ? *passage : *new PointerPassage(window);
    }

    void setOpen(bool open) {
        open_ = open;
        // Without a native window yet, the flag goes into the one made at the first showing.
        window_->overrideWindowFlags(
            window_->windowFlags().setFlag(Qt::WindowTransparentForInput, open));
        follow();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) follow();
            return false;
        }
        return open_ && watched == handle_ && isPointerInput(event->type());
    }

  private:
    explicit PointerPassage(QWidget* window) : QObject(window), window_(window) {
        setObjectName(kPassageName);
        window->installEventFilter(this);
    }

    // Tells the native window, once it exists, and watches what reaches it.
    void follow() {
        QWindow* handle = window_->windowHandle();
        if (!handle) return;
        if (handle != handle_) {
            handle_ = handle;
            handle->installEventFilter(this);
        }
        if (handle->flags().testFlag(Qt::WindowTransparentForInput) != open_)
            handle->setFlag(Qt::WindowTransparentForInput, open_);
    }

    static bool isPointerInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
                return true;
            default:
                return false;
        }
    }

    static constexpr QLatin1StringView kPassageName{"zarvokPointerPassage"};

    QWidget* window_;
    QPointer<QWindow> handle_;
    bool open_ = false;
};

void applyOpacity(QWidget* window) {
    if (compositorDecides()) return;
    const bool layered = window->property(kLayeredProperty).toBool();
    const QVariant alpha = window->property(kAlphaProperty);
    const double opacity = layered && alpha.isValid() ? alpha.toInt() / 255.0 : 1.0;
    window->setWindowOpacity(opacity);
    if (opacity == 0.0 || PointerPassage::find(window))
        PointerPassage::of(window).setOpen(opacity == 0.0);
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
    if (hostDropShadow(window)) return;
    // Without a window-manager call for it the compositor decides; a frameless window only
    // keeps asking for one. (Changing flags re-creates a shown window, so only when needed.)
    if (window->windowFlags() & Qt::NoDropShadowWindowHint)
        window->setWindowFlag(Qt::NoDropShadowWindowHint, false);
}

void QtWindowEffects::setRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                                     int cornerHeight) {
    if (hostRoundRegion(window, width, height, cornerWidth, cornerHeight)) return;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), cornerWidth / 2.0, cornerHeight / 2.0);
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void QtWindowEffects::setAlwaysOnTop(QWidget* window, bool onTop) {
    if (compositorDecides()) return;
    // The window's flags keep the band for the toolkit and for isAlwaysOnTop; a created
    // window changes its flags in place, one not created yet takes them at creation (it may
    // already have its QWindow, whose flags are then replaced by the widget's).
    if (window->testAttribute(Qt::WA_WState_Created)) {
        window->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
    } else {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
    hostOnTop(window, onTop);
}

void QtWindowEffects::startSystemMove(QWidget* window) {
    // A press whose buttons are all up again is over: there is nothing to follow.
    const Qt::MouseButtons held = windowhost::buttonsHeld(window) & QGuiApplication::mouseButtons();
    if (held == Qt::NoButton) return;
    if (held.testFlag(Qt::LeftButton)) {
        if (hostSystemMove(window)) return;
        QWindow* handle = window->windowHandle();
        if (handle && handle->startSystemMove()) new SystemMoveWatch(window);
        return;
    }
    new ButtonDrag(window, held.testFlag(Qt::RightButton) ? Qt::RightButton : Qt::MiddleButton);
}

}  // namespace zarvok
