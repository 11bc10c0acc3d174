// Window effects on Windows: the drop shadow, the rounded region, the on-top band and the
// system move are the window manager's own calls on the window's handle (Win32Window.cpp).
// Layering and alpha stay with Qt (QtWindowEffects.cpp): its setWindowOpacity is the same
// WS_EX_LAYERED and SetLayeredWindowAttributes pair, and Qt sets the window's layering again
// whenever it changes the window's flags, so a layering of our own would be undone mid-fade.
// Windows on another Qt platform (offscreen in the tests) have no Win32 handle and take Qt's
// way.
#include <QGuiApplication>
#include <QWidget>
#include <functional>

#include "platform/QtWindowEffects.h"
#include "platform/win32/Win32Window.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

bool onWindowsPlatform() {
    return QGuiApplication::platformName() == u"windows"_s;
}

// The window's handle, or none while Qt has not created its native window. (winId() would
// create it.)
HWND handleOf(QWidget* window) {
    return reinterpret_cast<HWND>(window->internalWinId());
}

// Runs `call` on the window's handle as soon as it has one: now, or when Qt creates it.
class OnNativeWindow : public QObject {
  public:
    OnNativeWindow(QWidget* window, std::function<void(HWND)> call)
        : QObject(window), window_(window), call_(std::move(call)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WinIdChange) {
            if (HWND handle = handleOf(window_)) {
                window_->removeEventFilter(this);
                call_(handle);
                deleteLater();
            }
        }
        return false;
    }

  private:
    QWidget* window_;
    std::function<void(HWND)> call_;
};

void whenNative(QWidget* window, std::function<void(HWND)> call) {
    if (HWND handle = handleOf(window)) {
        call(handle);
    } else {
        new OnNativeWindow(window, std::move(call));
    }
}

}  // namespace

bool QtWindowEffects::hostDropShadow(QWidget* window) {
    if (!onWindowsPlatform()) return false;
    // On the class as soon as the window exists, so the window's first show has it.
    whenNative(window, [](HWND handle) { win32::addDropShadow(handle); });
    return true;
}

bool QtWindowEffects::hostRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                                      int cornerHeight) {
    HWND handle = onWindowsPlatform() ? handleOf(window) : nullptr;
    if (!handle) return false;
    // The sizes come in the window's logical pixels; the region is in the screen's.
    const qreal ratio = window->devicePixelRatioF();
    const auto device = [ratio](int value) { return qRound(value * ratio); };
    win32::setRoundRegion(handle, device(width), device(height), device(cornerWidth),
                          device(cornerHeight));
    return true;
}

bool QtWindowEffects::hostOnTop(QWidget* window, bool onTop) {
    HWND handle = onWindowsPlatform() ? handleOf(window) : nullptr;
    if (!handle) return false;
    win32::setOnTop(handle, onTop);
    return true;
}

bool QtWindowEffects::hostSystemMove(QWidget* window) {
    HWND handle = onWindowsPlatform() ? handleOf(window) : nullptr;
    if (!handle) return false;
    win32::startSystemMove(handle);
    return true;
}

}  // namespace zarvok

namespace zarvok::windowhost {

Qt::MouseButtons buttonsHeld(QWidget*) {
    return QGuiApplication::mouseButtons();
}

// The system's own move ends with the button's release, which Windows sees itself.
void cancelSystemMove(QWidget*) {}

}  // namespace zarvok::windowhost
