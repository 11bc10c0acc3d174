#include "Form5.h"

#include "ClickLabel.h"
#include "Form4.h"
#include "app/FormRegistry.h"

namespace zarvok {

namespace {
// The notice as designed, in twips.
constexpr DialogDesign kForm5{"发送成功", {0, 0, 5850, 2670}, "images/form5_background.jpg"};
constexpr ClickAreaSpec kLabel1{"Label1", {5400, 0, 495, 375}};      // "×"
constexpr ClickAreaSpec kLabel2{"Label2", {4320, 2040, 1215, 375}};  // 确定
}  // namespace

Form5::Form5(FormContext& context) : DialogFrame(context, kForm5) {
    Label1 = addClickArea(kLabel1);
    Label2 = addClickArea(kLabel2);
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

void Form5::Unload() {
    forms().unload<Form5>();
}

}  // namespace zarvok
