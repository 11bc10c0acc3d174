#include "Form6.h"

#include <QPointer>
#include <QWindow>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

#include "Form6Layout.h"
#include "app/LayoutBuilder.h"
#include "app/WindowLook.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"

namespace zarvok {

namespace {
// A menu picture shows the picture of a store, at natural size.
void ShowLook(ImageControl* control, const ImageControl* store) {
    control->setPicture(store->picture());
    control->resize(store->picture().deviceIndependentSize().toSize());
}
}  // namespace

// No icon of its own: the panel shows the launcher's, in every size, as every other window.
Form6::Form6(FormContext& context) : PictureWindow(context) {
    setWindowTitle(QString::fromUtf8(kForm6Caption));
    setFixedSize(kForm6ClientSize);
    // Always shown modally: while it is open the main window takes no input.
    setWindowModality(Qt::ApplicationModal);
    setMouseTracking(true);
    loadPicture(QString::fromLatin1(kForm6Background));
    buildControls();
    wireControls();
    centreOnScreen(this);
}

void Form6::buildControls() {
    LayoutBuilder layout(this, context(), kForm6TextFont);
    layout.build(form6Layout());
    const auto control = [&layout]<class T>(T*& field, const QString& name) {
        field = layout.get<T>(name);
    };
    using namespace Qt::StringLiterals;

    control(Command2, u"Command2"_s);
    control(Command3, u"Command3"_s);
    control(Command4, u"Command4"_s);
    control(Command5, u"Command5"_s);
    control(Picture1, u"Picture1"_s);
    control(Picture2, u"Picture2"_s);
    ImageControl** images[] = {&Image1,  &Image2,  &Image3,  &Image4,  &Image5,  &Image6,
                               &Image7,  &Image8,  &Image9,  &Image10, &Image11, &Image12,
                               &Image13, &Image14, &Image15, &Image16, &Image17, &Image18,
                               &Image19, &Image20, &Image21, &Image22, &Image23, &Image24};
    for (int i = 0; i < int(std::size(images)); ++i) control(*images[i], u"Image%1"_s.arg(i + 1));
    control(aicAlphaImage1, u"aicAlphaImage1"_s);
    control(aicAlphaImage2, u"aicAlphaImage2"_s);
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
    for (int i = 0; i < int(std::size(labels)); ++i) control(*labels[i], u"Label%1"_s.arg(i + 1));
    QCheckBox** checks[] = {&Check1, &Check2, &Check3, &Check4, &Check5, &Check6, &Check7};
    for (int i = 0; i < int(std::size(checks)); ++i) control(*checks[i], u"Check%1"_s.arg(i + 1));
    control(Combo1, u"Combo1"_s);
    control(Combo2, u"Combo2"_s);
    control(Combo3, u"Combo3"_s);
    control(OptionDefault, u"默认"_s);
    control(OptionBamboo, u"竹子"_s);
    control(OptionSky, u"天空"_s);
    control(OptionOcean, u"海洋"_s);
    control(OptionSpace, u"宇宙"_s);
    control(OptionLandscape, u"山水"_s);
    control(OptionNight, u"夜景"_s);
    control(OptionBridge, u"大桥"_s);
    control(OptionCity, u"都市"_s);

    OptionDefault->setChecked(true);
    QPalette warning = Label8->palette();
    warning.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label8->setPalette(warning);
}

void Form6::wireControls() {
    using Btn = QPushButton;
    using Img = ImageControl;
    connect(Command2, &Btn::clicked, this, &Form6::Command2_Click);
    connect(Command3, &Btn::clicked, this, &Form6::Command3_Click);
    connect(Command4, &Btn::clicked, this, &Form6::Command4_Click);
    connect(Command5, &Btn::clicked, this, &Form6::Command5_Click);
    connect(aicAlphaImage1, &Img::MouseMove, this, &Form6::aicAlphaImage1_MouseMove);
    connect(aicAlphaImage2, &Img::MouseMove, this, &Form6::aicAlphaImage2_MouseMove);
    connect(Image1, &Img::Click, this, &Form6::Image1_Click);
    connect(Image2, &Img::Click, this, &Form6::Image2_Click);
    connect(Image12, &Img::Click, this, &Form6::Image12_Click);
    connect(Image14, &Img::Click, this, &Form6::Image14_Click);
    connect(Image12, &Img::MouseDown, this, &Form6::Image12_MouseDown);
    connect(Image12, &Img::MouseMove, this, &Form6::Image12_MouseMove);
    connect(Image13, &Img::MouseDown, this, &Form6::Image13_MouseDown);
    connect(Image13, &Img::MouseMove, this, &Form6::Image13_MouseMove);
    connect(Image14, &Img::MouseMove, this, &Form6::Image14_MouseMove);
    connect(Image3, &Img::MouseMove, this, &Form6::Image3_MouseMove);
}

// The lists start on their first entries; nothing is read from the main window.
void Form6::Form_Load() {
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
}

// Only moves over the bare surface arrive here (the controls keep their own).
void Form6::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    Form_MouseMove();
}

// A minimised panel may be brought back by the window manager or hidden while minimised; its
// native window would then map minimised again at the next showing, so that showing starts
// from a new native window in the normal state.
void Form6::setVisible(bool visible) {
    if (visible && isHidden() && minimised_) {
        minimised_ = false;
        QPointer<QWindow> owner = windowHandle() ? windowHandle()->transientParent() : nullptr;
        destroy();
        setWindowState(windowState() & ~Qt::WindowMinimized);
        if (owner) {  // the new native window keeps the panel above its owner
            winId();
            windowHandle()->setTransientParent(owner);
        }
    }
    PictureWindow::setVisible(visible);
}

void Form6::Form_MouseMove() {
    Image1->hide();
    Image2->hide();
    ShowLook(Image13, Image4);
    ShowLook(Image12, !Picture1->isHidden() ? Image5 : Image8);
    ShowLook(Image14, !Picture2->isHidden() ? Image7 : Image6);
}

// The hover glyph comes up in front of the normal one, so it is the one that takes the click.
void Form6::aicAlphaImage1_MouseMove() {
    Image1->show();
    Image2->hide();
}
void Form6::aicAlphaImage2_MouseMove() {
    Image2->show();
    Image1->hide();
}
void Form6::Image1_Click() {
    hide();
}
void Form6::Image2_Click() {
    minimised_ = true;
    showMinimized();
}

void Form6::Image12_Click() {
    ShowLook(Image12, Image5);
    ShowLook(Image14, Image6);
    Picture1->show();
    Picture2->hide();
}
void Form6::Image14_Click() {
    ShowLook(Image12, Image8);
    ShowLook(Image14, Image7);
    Picture1->hide();
    Picture2->show();
}
void Form6::Image12_MouseDown() {
    ShowLook(Image12, Image5);
}
void Form6::Image12_MouseMove() {
    if (!Picture1->isHidden()) {
        ShowLook(Image12, Image5);
        ShowLook(Image14, Image6);
    } else {
        ShowLook(Image12, Image9);
    }
    ShowLook(Image13, Image4);
}
void Form6::Image14_MouseMove() {
    ShowLook(Image13, Image4);
    if (!Picture2->isHidden()) {
        ShowLook(Image14, Image7);
        ShowLook(Image12, Image8);
    } else {
        ShowLook(Image14, Image10);
    }
}
void Form6::Image13_MouseDown() {
    ShowLook(Image13, Image15);
}
void Form6::Image13_MouseMove() {
    ShowLook(Image13, Image11);
    if (!Picture1->isHidden())
        ShowLook(Image14, Image6);
    else
        ShowLook(Image12, Image8);
}
void Form6::Image3_MouseMove() {
    if (!Picture1->isHidden())
        ShowLook(Image14, Image6);
    else
        ShowLook(Image12, Image8);
}

void Form6::Command2_Click() {
    ApplySettings(true);
}
void Form6::Command4_Click() {
    ApplySettings(false);
}

// Cancel keeps whatever was changed: it stays in the controls for the next showing.
void Form6::Command3_Click() {
    hide();
}

// Back to the values of a new panel, in the panel only; the next apply carries them over.
void Form6::Command5_Click() {
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
    OptionDefault->setChecked(true);
    for (QCheckBox* box : {Check1, Check2, Check3, Check4, Check5, Check6, Check7})
        box->setChecked(false);
}

}  // namespace zarvok
