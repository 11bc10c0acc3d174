/*
 * Builds the about box from its design and a two-row control table, and closes it through the
 * registry from either click area.
 */
#include "Form3.h"

#include "app/ClickLabel.h"
#include "app/FormRegistry.h"
#include "app/LayoutBuilder.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The about box as designed, in twips.
constexpr DialogDesign kForm3{"关于", {0, 0, 5880, 2685}, "images/form3_background.jpg"};

// A static table, built once and reused by every Form3 the registry creates.
const ControlTable& form3Layout() {
    using Kind = ControlKind;
    // clang-format off
    static const ControlTable layout = {
        {.name = u"Label1"_s, .kind = Kind::ClickArea, .place = twips(5400, 0, 495, 375)},      // "×"
        {.name = u"Label2"_s, .kind = Kind::ClickArea, .place = twips(4440, 2040, 1095, 495)},  // 确定
    };
    // clang-format on
    return layout;
}
}  // namespace

Form3::Form3(FormContext& context) : DialogFrame(context, kForm3) {
    LayoutBuilder layout(this, context);
    layout.build(form3Layout());
    // Fetched by the names in form3Layout, so a renamed row must change here as well.
    Label1 = layout.get<ClickLabel>(u"Label1"_s);
    Label2 = layout.get<ClickLabel>(u"Label2"_s);
    connect(Label1, &ClickLabel::Click, this, &Form3::Label1_Click);
    connect(Label2, &ClickLabel::Click, this, &Form3::Label2_Click);
}

// "×" and 确定 both only close the dialog.
void Form3::Label1_Click() {
    Unload();
}
void Form3::Label2_Click() {
    Unload();
}

// DialogFrame's closeEvent calls this too, so a close from the window manager ends the same way.
void Form3::Unload() {
    forms().unload<Form3>();
}

}  // namespace zarvok
