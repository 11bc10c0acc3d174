#pragma once

#include <vector>

#include "app/Twips.h"

namespace zarvok {

enum class ControlKind {
    Button,
    Label,
    Image,
    AlphaImage,
    PictureBox,
    TabControl,
    Slider,
    Browser
};

enum class ControlFont {
    Yahei9,     // 微软雅黑 9 pt, the buttons and the tab strip
    Yahei10_5,  // 微软雅黑 10.5 pt, the title
    Default,    // the window's default font
};

// One control of the main window as designed.
struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* container;  // "Form1", "TabControl1", "Picture1" or "Picture2"
    TwipsRect place;
    const char* caption = nullptr;
    int tabIndex = -1;
    bool visible = true;
    ControlFont font = ControlFont::Yahei9;
    const char* picture = nullptr;  // relative to the launcher folder
    const char* toolTip = nullptr;
    int tab = -1;  // the tab of TabControl1 the control is attached to
};

// Every control of the main window, front to back within each container.
const std::vector<ControlSpec>& form1Layout();

// The window itself.
inline constexpr TwipsRect kForm1ClientSize{0, 0, 15120, 9675};
inline constexpr const char* kForm1Caption = "Zarvok简洁登陆器V1.1";
inline constexpr const char* kForm1Background = "images/form1_background.jpg";
inline constexpr const char* kForm1Icon = "images/icon.png";

}  // namespace zarvok
