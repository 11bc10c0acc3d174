#pragma once

#include "app/ControlTable.h"

namespace zarvok {

// Every control of the main window, front to back within each container. Text is in
// 微软雅黑 9 pt unless a row says otherwise.
const ControlTable& form1Layout();
inline constexpr ControlFont kForm1TextFont = ControlFont::Yahei9;

// The window itself.
inline constexpr TwipsRect kForm1ClientSize{0, 0, 15120, 9675};
inline constexpr const char* kForm1Caption = "Zarvok简洁登陆器V1.1";
inline constexpr const char* kForm1Background = "images/form1_background.jpg";

}  // namespace zarvok
