// Window effects on Windows: the drop shadow, the rounded region, the on-top band and the
// system move are the window manager's own calls on the window's handle (Win32Window.cpp).
// Layering and alpha stay with Qt (QtWindowEffects.cpp): its setWindowOpacity is the same
// WS_EX_LAYERED and SetLayeredWindowAttributes pair, and Qt sets the window's layering again
// whenever it changes the window's flags, so a layering of our own would be undone mid-fade.
// Windows on another Qt platform (offscreen in the tests) have no Win32 handle and take Qt's
// way.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "platform/QtWindowEffects.h"
#include "platform/win32/Win32Window.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

bool onWindowsPlatform() {
    return QGuiApplication::platformName() == u"windows"_s;
}

HWND handleOf(QWidget* window) {
    return reinterpret_cast<HWND>(window->winId());
}

bool hasNativeWindow(QWidget* window) {
    return window->testAttribute(Qt::WA_WState_Created) && window->windowHandle();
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
        if (watched == window_ && event->type() == QEvent::WinIdChange &&
            hasNativeWindow(window_)) {
            window_->removeEventFilter(this);
            call_(handleOf(window_));
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
    std::function<void(HWND)> call_;
};

void whenNative(QWidget* window, std::function<void(HWND)> call) {
    if (hasNativeWindow(window)) {
        call(handleOf(window));
    } else {
        new OnNativeWindow(window, std::move(call));
    }
}

}  // namespace

bool QtWindowEffects::hostDropShadow(QWidget* window) {
    if (!onWindowsPlatform()) return false;
    // The class style is read when a window is shown: set before the first show.
    whenNative(window, [](HWND handle) { win32::addDropShadow(handle); });
    return true;
}

bool QtWindowEffects::hostRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                                      int cornerHeight) {
    if (!onWindowsPlatform() || !hasNativeWindow(window)) return false;
    // The sizes come in the window's own pixels; the region is in the screen's.
    const qreal ratio = window->devicePixelRatioF();
    const auto device = [ratio](int value) { return qRound(value * ratio); };
    win32::setRoundRegion(handleOf(window), device(width), device(height), device(cornerWidth),
                          device(cornerHeight));
    return true;
}

bool QtWindowEffects::hostOnTop(QWidget* window, bool onTop) {
    if (!onWindowsPlatform() || !hasNativeWindow(window)) return false;
    win32::setOnTop(handleOf(window), onTop);
    return true;
}

bool QtWindowEffects::hostSystemMove(QWidget* window) {
    // Qt's own system move needs a system menu, which frameless windows lack.
    if (!onWindowsPlatform() || !hasNativeWindow(window)) return false;
    win32::startSystemMove(handleOf(window));
    return true;
}

}  // namespace zarvok
