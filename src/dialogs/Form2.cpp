#include "Form2.h"

#include <QLabel>

#include "app/ClickLabel.h"
#include "app/FormRegistry.h"
#include "app/LayoutBuilder.h"
#include "app/WindowLook.h"
#include "main_window/Form1.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The exit confirmation as designed, in twips.
constexpr DialogDesign kForm2{"系统提示", {0, 0, 5850, 2625}, "images/form2_background.jpg"};

const ControlTable& form2Layout() {
    using Kind = ControlKind;
    // clang-format off
    static const ControlTable layout = {
        {.name = u"Label1"_s, .kind = Kind::ClickArea, .place = twips(5400, 0, 495, 375)},      // "×"
        {.name = u"Label2"_s, .kind = Kind::ClickArea, .place = twips(3120, 2040, 975, 495)},   // 直接退出
        {.name = u"Label3"_s, .kind = Kind::ClickArea, .place = twips(4440, 2040, 1095, 495)},  // 隐藏游戏
        {.name = u"Label4"_s, .kind = Kind::Label, .place = twips(1440, 720, 3135, 1095), .caption = u"您真的要退出游戏吗？"_s},
    };
    // clang-format on
    return layout;
}
}  // namespace

// The three click areas take their presses; a press on the question goes on to the window,
// which moves.
Form2::Form2(FormContext& context) : DialogFrame(context, kForm2) {
    LayoutBuilder layout(this, context);
    layout.build(form2Layout());
    Label1 = layout.get<ClickLabel>(u"Label1"_s);
    Label2 = layout.get<ClickLabel>(u"Label2"_s);
    Label3 = layout.get<ClickLabel>(u"Label3"_s);
    Label4 = layout.get<QLabel>(u"Label4"_s);
    connect(Label1, &ClickLabel::Click, this, &Form2::Label1_Click);
    connect(Label2, &ClickLabel::Click, this, &Form2::Label2_Click);
    connect(Label3, &ClickLabel::Click, this, &Form2::Label3_Click);
    // Under a skin's style sheet only a font of the label's own sheet holds; a skin's label
    // background or border would cover the drawn face.
    const QFont question = yaheiFont(font(), 15.0);
    Label4->setStyleSheet(
        u"background: transparent; border: none; font-family: \"%1\"; font-size: 15pt; "
        "font-weight: normal;"_s.arg(question.families().join(u"\", \""_s)));
    Label4->setFont(question);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Form2::Label1_Click() {
    Unload();
}

// 直接退出: the launcher ends at once; nothing asks again.
void Form2::Label2_Click() {
    context().endLauncher();
}

// 隐藏游戏: everything goes into the notification area, then the confirmation is gone.
void Form2::Label3_Click() {
    forms().get<Form1>().Label6_Click();
    Unload();
}

void Form2::Unload() {
    forms().unload<Form2>();
}

}  // namespace zarvok
