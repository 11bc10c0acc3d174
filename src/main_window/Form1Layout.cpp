/*
 * Lays out every control of the main window as one table. Each row gives a control's name, kind,
 * container, place in twips and, where needed, its caption, picture, font, tool tip, visibility,
 * tab order and tab page. Rows without a container sit on the window itself. Within a container,
 * rows run front to back, so an earlier row covers later ones where they overlap. Fields a row
 * leaves out keep the defaults of the row type.
 */
#include "Form1Layout.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
using Kind = ControlKind;
using Font = ControlFont;

// The tab control's name is also the container of every row placed on its pages, so it must match
// the name in the tab control's own row. A row's .tab then picks the page: 0 holds 玩家1's controls
// (Command3, Picture1) and 1 holds 玩家2's.
const QString kTabs = u"TabControl1"_s;
// The visible close button Image4 and the hidden Image3 share this picture. When the pointer moves
// over the bare background, Image3's picture is copied back into Image4, while Image1 and Image2
// hold the hover and pressed looks.
const QString kCloseNormal = u"images/close_normal.png"_s;
// The blue picture is each pane's normal open button and is visible from the start.
const QString kOpenBlue = u"images/open_button_blue.png"_s;
// The yellow hover picture sits at exactly the blue one's place, 6120, 3600, 2475 by 1140, and
// starts hidden. Swapping which of the two is visible therefore swaps the look without moving
// anything.
const QString kOpenYellow = u"images/open_button_yellow.png"_s;
}  // namespace

// The table is a function-local static, so it is built on the first call, once even with
// concurrent callers, and every call returns the same object. Controls on different tab pages may
// share a place. Command6 and Command7 both sit at 8280, 0 with .tab 0 and 1, so each page shows
// only its own 还原 button. Image5 lies at 3960, 0, Slider1's left edge, under that slider.
const ControlTable& form1Layout() {
    // One row per control, kept on one line each so that a row reads at a glance.
    // clang-format off
    static const ControlTable layout = {
        // The window: tool row, tab control, hidden on-top buttons, title row.
        {.name = u"Command11"_s, .kind = Kind::Button, .place = twips(11040, 360, 975, 255), .caption = u"截图（&B）"_s, .tabIndex = 19},
        {.name = u"Command10"_s, .kind = Kind::Button, .place = twips(12120, 360, 855, 255), .caption = u"悬浮模式"_s, .tabIndex = 18},
        {.name = u"Command9"_s, .kind = Kind::Button, .place = twips(1680, 360, 1215, 255), .caption = u"清理系统垃圾"_s, .tabIndex = 17},
        {.name = u"Command8"_s, .kind = Kind::Button, .place = twips(3000, 360, 1215, 255), .caption = u"清理IE缓存"_s, .tabIndex = 16},
        {.name = u"Command5"_s, .kind = Kind::Button, .place = twips(9360, 360, 1575, 255), .caption = u"最小化到托盘（&V)"_s, .tabIndex = 10},
        {.name = kTabs, .kind = Kind::TabControl, .place = twips(240, 360, 14655, 9015), .caption = u"玩家1|玩家2"_s, .tabIndex = 2},
        {.name = u"Command12"_s, .kind = Kind::Button, .place = twips(360, 840, 1215, 255), .caption = u"窗口前置"_s, .font = Font::Window, .tabIndex = 20},
        {.name = u"Command13"_s, .kind = Kind::Button, .place = twips(360, 1440, 1215, 255), .caption = u"取消窗体前置"_s, .font = Font::Window, .tabIndex = 21},
        {.name = u"aicAlphaImage8"_s, .kind = Kind::AlphaImage, .place = twips(13320, 0, 255, 255), .picture = u"images/gear.png"_s, .toolTip = u"设置"_s},
        {.name = u"aicAlphaImage7"_s, .kind = Kind::AlphaImage, .place = twips(12840, 0, 240, 240), .picture = u"images/feedback.png"_s, .toolTip = u"意见反馈"_s},
        {.name = u"aicAlphaImage6"_s, .kind = Kind::AlphaImage, .place = twips(13800, 0, 240, 240), .picture = u"images/about.png"_s, .toolTip = u"关于软件"_s},
        {.name = u"aicAlphaImage5"_s, .kind = Kind::AlphaImage, .place = twips(360, 0, 270, 300), .picture = u"images/crown.png"_s},
        {.name = u"Label6"_s, .kind = Kind::Label, .place = twips(120, 960, 135, 375), .font = Font::Window, .visible = false, .tabIndex = 1},
        {.name = u"Label1"_s, .kind = Kind::Label, .place = twips(1080, 0, 2415, 255), .caption = u"Zarvok简洁登陆器1.2"_s, .font = Font::Yahei10_5, .tabIndex = 0},
        {.name = u"Image4"_s, .kind = Kind::Image, .place = twips(14280, 0, 645, 315), .picture = kCloseNormal},
        {.name = u"Image3"_s, .kind = Kind::Image, .place = twips(2640, 0, 645, 315), .picture = kCloseNormal, .visible = false},
        {.name = u"Image2"_s, .kind = Kind::Image, .place = twips(1920, 0, 645, 315), .picture = u"images/close_pressed.png"_s, .visible = false},
        {.name = u"Image1"_s, .kind = Kind::Image, .place = twips(1200, 0, 645, 315), .picture = u"images/close_hover.png"_s, .visible = false},

        // TabControl1: the strip's buttons and sliders, the panes' picture boxes.
        {.name = u"Command7"_s, .kind = Kind::Button, .container = kTabs, .place = twips(8280, 0, 735, 255), .caption = u"还原"_s, .tabIndex = 13, .tab = 1},
        {.name = u"Command6"_s, .kind = Kind::Button, .container = kTabs, .place = twips(8280, 0, 735, 255), .caption = u"还原"_s, .tabIndex = 12, .tab = 0},
        {.name = u"Command4"_s, .kind = Kind::Button, .container = kTabs, .place = twips(12840, 0, 495, 255), .caption = u"刷新"_s, .tabIndex = 9, .tab = 0},
        {.name = u"Command3"_s, .kind = Kind::Button, .container = kTabs, .place = twips(13440, 0, 1095, 255), .caption = u"关闭玩家1"_s, .tabIndex = 8, .tab = 0},
        {.name = u"Command2"_s, .kind = Kind::Button, .container = kTabs, .place = twips(12840, 0, 495, 255), .caption = u"刷新"_s, .tabIndex = 7, .tab = 1},
        {.name = u"Command1"_s, .kind = Kind::Button, .container = kTabs, .place = twips(13440, 0, 1095, 255), .caption = u"关闭玩家2"_s, .tabIndex = 6, .tab = 1},
        {.name = u"Picture1"_s, .kind = Kind::PictureBox, .container = kTabs, .place = twips(120, 360, 14415, 8535), .picture = u"images/pane1_artwork.jpg"_s, .tabIndex = 4, .tab = 0},
        {.name = u"Picture2"_s, .kind = Kind::PictureBox, .container = kTabs, .place = twips(120, 360, 14415, 8535), .picture = u"images/pane2_artwork.jpg"_s, .tabIndex = 3, .tab = 1},
        {.name = u"Slider1"_s, .kind = Kind::Slider, .container = kTabs, .place = twips(3960, 0, 4335, 255), .tabIndex = 11, .tab = 0},
        {.name = u"Slider2"_s, .kind = Kind::Slider, .container = kTabs, .place = twips(3960, 0, 4335, 255), .tabIndex = 15, .tab = 1},
        {.name = u"Image6"_s, .kind = Kind::Image, .container = kTabs, .place = twips(4080, 0, 4095, 255), .tab = 1},
        {.name = u"Image5"_s, .kind = Kind::Image, .container = kTabs, .place = twips(3960, 0, 4305, 195), .tab = 0},

        // The picture boxes: browser in front, then the hover and the normal 开启 picture.
        {.name = u"WebBrowser1"_s, .kind = Kind::Browser, .container = u"Picture1"_s, .place = twips(0, 0, 14775, 8535), .visible = false, .tabIndex = 5},
        {.name = u"aicAlphaImage4"_s, .kind = Kind::AlphaImage, .container = u"Picture1"_s, .place = twips(6120, 3600, 2475, 1140), .picture = kOpenYellow, .visible = false},
        {.name = u"aicAlphaImage3"_s, .kind = Kind::AlphaImage, .container = u"Picture1"_s, .place = twips(6120, 3600, 2475, 1140), .picture = kOpenBlue},
        {.name = u"WebBrowser2"_s, .kind = Kind::Browser, .container = u"Picture2"_s, .place = twips(0, 0, 14775, 8775), .visible = false, .tabIndex = 14},
        {.name = u"aicAlphaImage2"_s, .kind = Kind::AlphaImage, .container = u"Picture2"_s, .place = twips(6120, 3600, 2475, 1140), .picture = kOpenYellow, .visible = false},
        {.name = u"aicAlphaImage1"_s, .kind = Kind::AlphaImage, .container = u"Picture2"_s, .place = twips(6120, 3600, 2475, 1140), .picture = kOpenBlue},
    };
    // clang-format on
    return layout;
}

}  // namespace zarvok
