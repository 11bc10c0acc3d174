#pragma once

#include <QString>
#include <vector>

#include "Twips.h"

namespace zarvok {

// Layout values come in twips (15 twips make one pixel at 96 dots per inch) or in pixels.
enum class Unit { Twips, Pixels };

// A control's place in its container's client coordinates, in the unit it was designed in.
struct Place {
    Unit unit = Unit::Pixels;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr QRect toPixels() const {
        if (unit == Unit::Pixels) return QRect(left, top, width, height);
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                     twipsToPixels(height));
    }
};

constexpr Place twips(int left, int top, int width, int height) {
    return {Unit::Twips, left, top, width, height};
}
constexpr Place pixels(int left, int top, int width, int height) {
    return {Unit::Pixels, left, top, width, height};
}

enum class ControlKind {
    Button,
    Label,       // transparent background
    Image,       // an image holder (ImageControl)
    AlphaImage,  // a picture with per-pixel transparency
    PictureBox,
    TabControl,  // its caption lists the pages, separated by '|'
    Slider,
    Browser,  // a game pane's browser; the pane number is the last digit of the name
    CheckBox,
    OptionButton,  // one choice of a group; the group is the container
    ComboBox,      // a drop-down list; its caption lists the entries, separated by '|'
    TextBox,
    TextArea,   // a text box of several lines
    ClickArea,  // a transparent label over a face drawn on the window's picture (ClickLabel)
};

enum class ControlFont {
    Table,      // the table's text font, given to the builder
    Window,     // the window's default font
    Yahei9,     // 微软雅黑 9 pt
    Yahei10_5,  // 微软雅黑 10.5 pt
    Yahei12,    // 微软雅黑 12 pt
};

// One control as designed. Rows are written with designated initializers; what a row leaves
// out keeps the value given here.
struct ControlRow {
    QString name = {};  // the design name, set as objectName
    ControlKind kind = ControlKind::Label;
    QString container = {};  // the control it sits in; empty for the window itself
    Place place = {};
    QString caption = {};
    ControlFont font = ControlFont::Table;  // controls that show text only
    QString picture = {};                   // a file of the launcher folder
    QString toolTip = {};
    bool visible = true;  // start state
    int tabIndex = -1;    // place in the tab order; -1 for none
    int tab = -1;         // the page of the tab control (the container) it shows on
};

// The rows of one window: front to back within each container, as the design lists them.
using ControlTable = std::vector<ControlRow>;

}  // namespace zarvok
