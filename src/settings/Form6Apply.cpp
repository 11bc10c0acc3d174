// The apply sequence of 确定 and 应用: skin, background, on-top (OK only), tool buttons,
// accelerator letters, hide (OK only). It runs whole every time, whatever changed.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Form6.h"
#include "SkinChoices.h"
#include "app/FormRegistry.h"
#include "main_window/Form1.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// The option buttons in the order they are tested, each with its picture (relative to the
// launcher folder) and the colour of both windows' title text over it.
struct BackgroundRow {
    QRadioButton* Form6::*option;
    const char16_t* picture;
    QColor titleColour;
};
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const BackgroundRow kBackgrounds[] = {
    {&Form6::OptionSky, u"背景图片/天空.jpg", kBlack},
    {&Form6::OptionBamboo, u"背景图片/竹子.jpg", kWhite},
    {&Form6::OptionDefault, u"背景图片/默认.jpg", kBlack},
    {&Form6::OptionOcean, u"背景图片/海洋.jpg", kBlack},
    {&Form6::OptionSpace, u"背景图片/宇宙.jpg", kWhite},
    {&Form6::OptionLandscape, u"背景图片/山水.jpg", kBlack},
    {&Form6::OptionNight, u"背景图片/夜景.jpg", kWhite},
    {&Form6::OptionBridge, u"背景图片/大桥.jpg", kBlack},
    {&Form6::OptionCity, u"背景图片/都市.jpg", kWhite},
};

// Each box hides one tool button of the main window; Check7 hides all five.
struct ToolButtonRow {
    QCheckBox* Form6::*box;
    QPushButton* Form1::*button;
};
const ToolButtonRow kToolButtons[] = {
    {&Form6::Check2, &Form1::Command9},  {&Form6::Check3, &Form1::Command8},
    {&Form6::Check4, &Form1::Command11}, {&Form6::Check5, &Form1::Command5},
    {&Form6::Check6, &Form1::Command10},
};

// The letters each list offers; the caption opens with a full-width "（" and closes with an
// ASCII ")".
const QString kTrayLetters[] = {u"V"_s, u"T"_s, u"R"_s};
const QString kSnapShotLetters[] = {u"B"_s, u"E"_s, u"Q"_s};

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

void Form6::ApplySettings(bool okPressed) {
    Form1& main = forms().get<Form1>();
    ApplySkin();
    ApplyBackground(main);
    if (okPressed) {
        if (Check1->isChecked())
            main.Command12_Click();
        else
            main.Command13_Click();
    }
    ApplyToolButtons(main);
    ApplyAccelerators(main);
    if (okPressed) hide();
}

// A name that is no skin's attaches nothing. A skin file that cannot be used leaves the look
// as it is; the player is told which file it was, and the sequence goes on.
void Form6::ApplySkin() {
    const QString file = skinFileFor(Combo1->currentText());
    if (file.isEmpty()) return;
    const QString path = context().launcherFile(file);
    if (platform().skin.SkinH_AttachEx(path, QString()) != 0) {
        platform().messages.show(&forms().get<Form1>(), MessageIcon::Warning,
                                 u"无法使用皮肤文件 %1（文件不存在、无法读取或没有内容）。\n"
                                 u"外观保持不变。"_s.arg(QDir::toNativeSeparators(path)));
    }
}

// A picture that cannot be read must not end the launcher: both windows keep their picture
// and their title colour, the user is told which file it was, and the sequence goes on.
void Form6::ApplyBackground(Form1& main) {
    for (const BackgroundRow& row : kBackgrounds) {
        if (!(this->*row.option)->isChecked()) continue;
        const QString file = context().launcherFile(QString::fromUtf16(row.picture));
        const QPixmap picture = readPicture(file, main.devicePixelRatioF());
        if (picture.isNull()) {
            platform().messages.show(&main, MessageIcon::Warning,
                                     u"无法读取背景图片：%1"_s.arg(file));
        } else {
            main.setPicture(picture);
            setPicture(picture);
            titleColour_ = row.titleColour;
        }
        break;
    }
    // The skin step has just re-polished every window, which gives the labels back the
    // palette they had before the last apply coloured them: the colour is set again also when
    // the picture could not be read.
    if (titleColour_) {
        setTextColour(main.Label1, *titleColour_);
        setTextColour(Label1, *titleColour_);
    }
}

// A button is visible exactly when neither Check7 nor its own box is set. The buttons are
// only hidden or shown; they keep their places.
void Form6::ApplyToolButtons(Form1& main) {
    const bool essentialsOnly = Check7->isChecked();
    for (QPushButton* button :
         {main.Command8, main.Command9, main.Command10, main.Command11, main.Command5})
        button->setVisible(!essentialsOnly);
    for (const ToolButtonRow& row : kToolButtons) {
        const bool off = (this->*row.box)->isChecked();
        QPushButton* button = main.*row.button;
        if (off) button->hide();
        if (!essentialsOnly && !off) button->show();
    }
}

// Written also to hidden buttons; a letter no list offers leaves the caption.
void Form6::ApplyAccelerators(Form1& main) {
    for (const QString& letter : kTrayLetters)
        if (Combo2->currentText() == letter)
            main.Command5->setText(u"最小化到托盘（&%1)"_s.arg(letter));
    for (const QString& letter : kSnapShotLetters)
        if (Combo3->currentText() == letter) main.Command11->setText(u"截图（&%1)"_s.arg(letter));
}

}  // namespace zarvok
