#include "Form3.h"

#include "ClickLabel.h"
#include "app/FormRegistry.h"

namespace zarvok {

namespace {
// The about box as designed, in twips.
constexpr DialogDesign kForm3{"关于", {0, 0, 5880, 2685}, "images/form3_background.jpg"};
constexpr ClickAreaSpec kLabel1{"Label1", {5400, 0, 495, 375}};      // "×"
constexpr ClickAreaSpec kLabel2{"Label2", {4440, 2040, 1095, 495}};  // 确定
}  // namespace

Form3::Form3(FormContext& context) : DialogFrame(context, kForm3) {
    Label1 = addClickArea(kLabel1);
    Label2 = addClickArea(kLabel2);
    connect(Label1, &ClickLabel::Click, this, &Form3::Label1_Click);
    connect(Label2, &ClickLabel::Click, this, &Form3::Label2_Click);
}

void Form3::Label1_Click() {
    Unload();
}
void Form3::Label2_Click() {
    Unload();
}

void Form3::Unload() {
    forms().unload<Form3>();
}

}  // namespace zarvok
