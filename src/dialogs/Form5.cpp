/*
 * The success notice: its two click areas are built from a twips layout table, and loading it
 * unloads the feedback dialog Form4 through the form registry. Both the "×" and 确定 areas close the
 * notice the same way, by unloading it from the registry.
 */
#include "Form5.h"

#include "Form4.h"
#include "app/ClickLabel.h"
#include "app/FormRegistry.h"
#include "app/LayoutBuilder.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The notice as designed, in twips.
constexpr DialogDesign kForm5{"发送成功", {0, 0, 5850, 2670}, "images/form5_background.jpg"};

// Built on the first call as a function-local static and reused by every later Form5.
const ControlTable& form5Layout() {
    using Kind = ControlKind;
    // clang-format off
    static const ControlTable layout = {
        {.name = u"Label1"_s, .kind = Kind::ClickArea, .place = twips(5400, 0, 495, 375)},      // "×"
        {.name = u"Label2"_s, .kind = Kind::ClickArea, .place = twips(4320, 2040, 1215, 375)},  // 确定
    };
    // clang-format on
    return layout;
}
}  // namespace

Form5::Form5(FormContext& context) : DialogFrame(context, kForm5) {
    LayoutBuilder layout(this, context);
    layout.build(form5Layout());
    Label1 = layout.get<ClickLabel>(u"Label1"_s);
    Label2 = layout.get<ClickLabel>(u"Label2"_s);
    connect(Label1, &ClickLabel::Click, this, &Form5::Label1_Click);
    connect(Label2, &ClickLabel::Click, this, &Form5::Label2_Click);
}

// The notice takes the feedback dialog's place.
void Form5::Form_Load() {
    forms().unload<Form4>();
}

void Form5::Label1_Click() {
    Unload();
}
void Form5::Label2_Click() {
    Unload();
}

// Closing goes through the registry rather than hiding, so the notice is unloaded there.
void Form5::Unload() {
    forms().unload<Form5>();
}

}  // namespace zarvok
