#include "Win32Window.h"

namespace zarvok::win32 {

namespace {
// The system move command with the caption hit-test code in its low bits.
constexpr WPARAM kSystemMoveFromCaption = SC_MOVE | HTCAPTION;
}  // namespace

void addDropShadow(HWND window) {
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    if (!(style & CS_DROPSHADOW))
        SetClassLongPtrW(window, GCL_STYLE, LONG_PTR(style | CS_DROPSHADOW));
}

void setOnTop(HWND window, bool onTop) {
    SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE);
}

void setRoundRegion(HWND window, int width, int height, int cornerWidth, int cornerHeight) {
    HRGN region = CreateRoundRectRgn(0, 0, width, height, cornerWidth, cornerHeight);
    if (!region) return;
    // On success the window owns the region; only a refused one is still ours to delete.
    if (!SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

void startSystemMove(HWND window) {
    ReleaseCapture();
    PostMessageW(window, WM_SYSCOMMAND, kSystemMoveFromCaption, 0);
}

}  // namespace zarvok::win32
