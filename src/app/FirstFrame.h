#pragma once

#include <functional>

class QWidget;

namespace zarvok {

// Runs `then` once, from the event loop, right after `window` has painted its first frame.
// Work that would hold up that frame (starting the browser engine) waits for it.
void afterFirstFrame(QWidget* window, std::function<void()> then);

}  // namespace zarvok
