/*
 * Describes every control of the settings panel as rows giving a name, a kind and a place, plus a
 * caption, picture, font, container, visibility or tab order where one applies; form6Layout builds
 * the table once and hands back the same one on each later call. The two page names are constants,
 * so each page row and every row placed on that page use the same text. The skin list's caption is
 * built from the skin choices instead of being typed out, so Combo1 offers exactly the names
 * skinFileFor looks up when the panel applies its settings. The Combo2 and Combo3 letters must
 * match the letters Form6Apply tests, because a letter listed here alone leaves the button caption
 * as it was.
 */
#include "Form6Layout.h"

#include <QStringList>

#include "SkinChoices.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
using Kind = ControlKind;
using Font = ControlFont;

// Name of the general page's picture box, and the container of every control on that page; the
// page fills 385 by 337 pixels from (184, 40) and is visible from the start.
const QString kGeneral = u"Picture1"_s;
// Name of the appearance page; its row has the same place and picture as the general page but
// starts hidden, so of the two stacked pages the general one is shown first.
const QString kLook = u"Picture2"_s;
// The one picture behind both pages; both page rows refer to this constant.
const QString kPage = u"images/form6_page.jpg"_s;

// Joins the skin names with '|', the same separator the Combo2 and Combo3 rows write by hand
// ("V|T|R"), which gives e.g. "初始默认|酷黑|中国红|…". The list and skinFileFor read the same vector, so
// the names Combo1 is given are the exact strings skinFileFor compares against.
QString skinList() {
    QStringList names;
    // Kept in skinChoices order, so the first list entry is the start-up skin.
    for (const SkinChoice& choice : skinChoices()) names << choice.name;
    // With the eleven choices the caption holds eleven names and ten separators; an empty vector
    // would give an empty caption.
    return names.join(u'|');
}
}  // namespace

// The table is a function-local static built on the first call and returned by reference, so every
// caller shares one table. Tab indices run from 0 to 32 and each number is used once; image rows
// have none. The hidden menu looks all sit at (0, 0), while the visible menu pictures sit at x 24
// with y 40, 72 and 96. Worked bounds: the bottom buttons end at y 384 + 25 = 409 and the close
// picture at x 568 + 30 = 598, both inside the 598 by 420 client area.
const ControlTable& form6Layout() {
    // One row per control, kept on one line each so that a row reads at a glance.
    // clang-format off
    static const ControlTable layout = {
        // The panel: bottom buttons, the two pages, the menu and its hidden looks, the title.
        {.name = u"Command5"_s, .kind = Kind::Button, .place = pixels(24, 384, 57, 25), .caption = u"还原"_s, .tabIndex = 7},
        {.name = u"Command4"_s, .kind = Kind::Button, .place = pixels(496, 384, 73, 25), .caption = u"应用"_s, .tabIndex = 5},
        {.name = u"Command3"_s, .kind = Kind::Button, .place = pixels(392, 384, 73, 25), .caption = u"取消"_s, .tabIndex = 4},
        {.name = u"Command2"_s, .kind = Kind::Button, .place = pixels(288, 384, 73, 25), .caption = u"确定"_s, .tabIndex = 3},
        {.name = kLook, .kind = Kind::PictureBox, .place = pixels(184, 40, 385, 337), .picture = kPage, .visible = false, .tabIndex = 2},
        {.name = kGeneral, .kind = Kind::PictureBox, .place = pixels(184, 40, 385, 337), .picture = kPage, .tabIndex = 1},
        {.name = u"Image13"_s, .kind = Kind::Image, .place = pixels(24, 40, 145, 31), .picture = u"images/form6_header_normal.png"_s},
        {.name = u"Image12"_s, .kind = Kind::Image, .place = pixels(24, 72, 146, 24), .picture = u"images/form6_general_selected.png"_s},
        {.name = u"Image14"_s, .kind = Kind::Image, .place = pixels(24, 96, 143, 26), .picture = u"images/form6_look_normal.png"_s},
        {.name = u"Image4"_s, .kind = Kind::Image, .place = pixels(0, 0, 145, 31), .picture = u"images/form6_header_normal.png"_s, .visible = false},
        {.name = u"Image11"_s, .kind = Kind::Image, .place = pixels(0, 0, 145, 33), .picture = u"images/form6_header_hover.png"_s, .visible = false},
        {.name = u"Image15"_s, .kind = Kind::Image, .place = pixels(0, 0, 144, 33), .picture = u"images/form6_header_pressed.png"_s, .visible = false},
        {.name = u"Image8"_s, .kind = Kind::Image, .place = pixels(0, 0, 144, 26), .picture = u"images/form6_general_normal.png"_s, .visible = false},
        {.name = u"Image9"_s, .kind = Kind::Image, .place = pixels(0, 0, 144, 26), .picture = u"images/form6_general_hover.png"_s, .visible = false},
        {.name = u"Image5"_s, .kind = Kind::Image, .place = pixels(0, 0, 146, 24), .picture = u"images/form6_general_selected.png"_s, .visible = false},
        {.name = u"Image6"_s, .kind = Kind::Image, .place = pixels(0, 0, 143, 26), .picture = u"images/form6_look_normal.png"_s, .visible = false},
        {.name = u"Image10"_s, .kind = Kind::Image, .place = pixels(0, 0, 144, 26), .picture = u"images/form6_look_hover.png"_s, .visible = false},
        {.name = u"Image7"_s, .kind = Kind::Image, .place = pixels(0, 0, 145, 26), .picture = u"images/form6_look_selected.png"_s, .visible = false},
        {.name = u"Image3"_s, .kind = Kind::Image, .place = pixels(24, 40, 144, 336), .picture = u"images/form6_menu.jpg"_s},
        {.name = u"Image1"_s, .kind = Kind::Image, .place = pixels(568, 0, 30, 23), .picture = u"images/form6_close_hover.png"_s, .visible = false},
        {.name = u"Image2"_s, .kind = Kind::Image, .place = pixels(536, 0, 30, 23), .picture = u"images/form6_minimise_hover.png"_s, .visible = false},
        {.name = u"aicAlphaImage1"_s, .kind = Kind::AlphaImage, .place = pixels(568, 0, 30, 23), .picture = u"images/form6_close_normal.png"_s},
        {.name = u"Label1"_s, .kind = Kind::Label, .place = pixels(8, 8, 81, 25), .caption = u"设置面板"_s, .font = Font::Yahei10_5, .tabIndex = 0},
        {.name = u"aicAlphaImage2"_s, .kind = Kind::AlphaImage, .place = pixels(536, 0, 30, 23), .picture = u"images/form6_minimise_normal.png"_s},

        // The general page.
        {.name = u"Label4"_s, .kind = Kind::Label, .container = kGeneral, .place = pixels(16, 8, 97, 33), .caption = u"窗体设置："_s, .font = Font::Yahei12, .tabIndex = 10},
        {.name = u"Check1"_s, .kind = Kind::CheckBox, .container = kGeneral, .place = pixels(32, 40, 129, 17), .caption = u"窗体前置"_s, .tabIndex = 11},
        {.name = u"Check4"_s, .kind = Kind::CheckBox, .container = kGeneral, .place = pixels(208, 40, 129, 17), .caption = u"关闭截图"_s, .tabIndex = 23},
        {.name = u"Check2"_s, .kind = Kind::CheckBox, .container = kGeneral, .place = pixels(32, 72, 129, 17), .caption = u"关闭一键清理垃圾"_s, .tabIndex = 21},
        {.name = u"Check3"_s, .kind = Kind::CheckBox, .container = kGeneral, .place = pixels(208, 72, 129, 17), .caption = u"关闭一键清理IE缓存"_s, .tabIndex = 22},
        {.name = u"Check5"_s, .kind = Kind::CheckBox, .container = kGeneral, .place = pixels(32, 104, 129, 17), .caption = u"关闭最小化到托盘"_s, .tabIndex = 24},
        {.name = u"Check6"_s, .kind = Kind::CheckBox, .container = kGeneral, .place = pixels(208, 104, 129, 17), .caption = u"关闭悬浮模式"_s, .tabIndex = 25},
        {.name = u"Check7"_s, .kind = Kind::CheckBox, .container = kGeneral, .place = pixels(32, 136, 129, 17), .caption = u"仅开启必要按钮"_s, .tabIndex = 26},
        {.name = u"Label5"_s, .kind = Kind::Label, .container = kGeneral, .place = pixels(24, 168, 161, 41), .caption = u"快捷键设置："_s, .font = Font::Yahei12, .tabIndex = 27},
        {.name = u"Label6"_s, .kind = Kind::Label, .container = kGeneral, .place = pixels(24, 216, 121, 25), .caption = u"最小化到托盘：ALT+"_s, .tabIndex = 28},
        {.name = u"Combo2"_s, .kind = Kind::ComboBox, .container = kGeneral, .place = pixels(152, 216, 129, 20), .caption = u"V|T|R"_s, .font = Font::Window, .tabIndex = 30},
        {.name = u"Label7"_s, .kind = Kind::Label, .container = kGeneral, .place = pixels(72, 264, 113, 33), .caption = u"截图：ALT+"_s, .tabIndex = 29},
        {.name = u"Combo3"_s, .kind = Kind::ComboBox, .container = kGeneral, .place = pixels(152, 264, 129, 20), .caption = u"B|E|Q"_s, .font = Font::Window, .tabIndex = 31},
        {.name = u"Label8"_s, .kind = Kind::Label, .container = kGeneral, .place = pixels(32, 304, 321, 17), .caption = u"为避免快捷键干扰游戏技能，所以快捷键仅有几个键可设置"_s, .tabIndex = 32},

        // The appearance page: skin list, then each background's thumbnail and option button.
        {.name = u"Label2"_s, .kind = Kind::Label, .container = kLook, .place = pixels(8, 8, 97, 25), .caption = u"风格选择："_s, .font = Font::Yahei12, .tabIndex = 6},
        {.name = u"Combo1"_s, .kind = Kind::ComboBox, .container = kLook, .place = pixels(88, 8, 113, 20), .caption = skinList(), .tabIndex = 8},
        {.name = u"Label3"_s, .kind = Kind::Label, .container = kLook, .place = pixels(8, 40, 153, 33), .caption = u"背景图片设置："_s, .font = Font::Yahei12, .tabIndex = 9},
        {.name = u"Image16"_s, .kind = Kind::Image, .container = kLook, .place = pixels(8, 72, 110, 60), .picture = u"images/thumb_default.jpg"_s},
        {.name = u"默认"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(40, 136, 49, 17), .caption = u"默认"_s, .tabIndex = 12},
        {.name = u"Image17"_s, .kind = Kind::Image, .container = kLook, .place = pixels(136, 72, 110, 60), .picture = u"images/thumb_bamboo.jpg"_s},
        {.name = u"竹子"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(168, 136, 49, 17), .caption = u"竹子"_s, .tabIndex = 13},
        {.name = u"Image18"_s, .kind = Kind::Image, .container = kLook, .place = pixels(264, 72, 110, 60), .picture = u"images/thumb_sky.jpg"_s},
        {.name = u"天空"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(296, 136, 49, 17), .caption = u"天空"_s, .tabIndex = 14},
        {.name = u"Image19"_s, .kind = Kind::Image, .container = kLook, .place = pixels(8, 160, 110, 60), .picture = u"images/thumb_ocean.jpg"_s},
        {.name = u"海洋"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(40, 224, 49, 17), .caption = u"海洋"_s, .tabIndex = 15},
        {.name = u"Image20"_s, .kind = Kind::Image, .container = kLook, .place = pixels(136, 160, 110, 60), .picture = u"images/thumb_space.jpg"_s},
        {.name = u"宇宙"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(168, 224, 49, 17), .caption = u"宇宙"_s, .tabIndex = 16},
        {.name = u"Image21"_s, .kind = Kind::Image, .container = kLook, .place = pixels(264, 160, 110, 60), .picture = u"images/thumb_landscape.jpg"_s},
        {.name = u"山水"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(296, 224, 49, 17), .caption = u"山水"_s, .tabIndex = 17},
        {.name = u"Image22"_s, .kind = Kind::Image, .container = kLook, .place = pixels(8, 248, 110, 60), .picture = u"images/thumb_night.jpg"_s},
        {.name = u"夜景"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(40, 312, 49, 17), .caption = u"夜景"_s, .tabIndex = 18},
        {.name = u"Image23"_s, .kind = Kind::Image, .container = kLook, .place = pixels(136, 248, 110, 60), .picture = u"images/thumb_bridge.jpg"_s},
        {.name = u"大桥"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(168, 312, 49, 17), .caption = u"大桥"_s, .tabIndex = 19},
        {.name = u"Image24"_s, .kind = Kind::Image, .container = kLook, .place = pixels(264, 248, 110, 60), .picture = u"images/thumb_city.jpg"_s},
        {.name = u"都市"_s, .kind = Kind::OptionButton, .container = kLook, .place = pixels(296, 312, 49, 17), .caption = u"都市"_s, .tabIndex = 20},
    };
    // clang-format on
    return layout;
}

}  // namespace zarvok
