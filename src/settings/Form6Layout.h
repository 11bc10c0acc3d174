#pragma once

#include <QSize>

#include "app/ControlTable.h"

namespace zarvok {

// Every control of the settings panel, front to back within each container, in pixels. Text is
// in 微软雅黑 9 pt unless a row says otherwise.
const ControlTable& form6Layout();
inline constexpr ControlFont kForm6TextFont = ControlFont::Yahei9;

// The window itself.
inline constexpr QSize kForm6ClientSize{598, 420};
inline constexpr const char* kForm6Caption = "设置面板";
// The main window's first background, drawn from the top-left corner.
inline constexpr const char* kForm6Background = "images/form1_background.jpg";

}  // namespace zarvok
