#pragma once

#include <QColor>
#include <optional>

#include "app/PictureWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zarvok {

class AlphaImage;
class Form1;
class ImageControl;
class PictureBox;

// The settings panel. Holds the option set in its controls for the life of the launcher: it is
// created once, shown modally and afterwards only hidden, so whatever the user set, applied or
// not, is there again at the next showing.
class Form6 : public PictureWindow {
    Q_OBJECT
  public:
    explicit Form6(FormContext& context);

    void Form_Load() override;
    void setVisible(bool visible) override;

    // Controls, by their design names.
    QPushButton *Command2, *Command3, *Command4, *Command5;
    PictureBox *Picture1, *Picture2;
    // Image4..Image11 and Image15 are the hidden stores of the menu looks; Image16..Image24
    // the background thumbnails.
    ImageControl *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8;
    ImageControl *Image9, *Image10, *Image11, *Image12, *Image13, *Image14, *Image15;
    ImageControl *Image16, *Image17, *Image18, *Image19, *Image20, *Image21, *Image22;
    ImageControl *Image23, *Image24;
    AlphaImage *aicAlphaImage1, *aicAlphaImage2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QCheckBox* Check1;  // 窗体前置
    QCheckBox *Check2, *Check3, *Check4, *Check5, *Check6, *Check7;
    QComboBox *Combo1, *Combo2, *Combo3;
    // The background choices, one group.
    QRadioButton* OptionDefault;    // 默认
    QRadioButton* OptionBamboo;     // 竹子
    QRadioButton* OptionSky;        // 天空
    QRadioButton* OptionOcean;      // 海洋
    QRadioButton* OptionSpace;      // 宇宙
    QRadioButton* OptionLandscape;  // 山水
    QRadioButton* OptionNight;      // 夜景
    QRadioButton* OptionBridge;     // 大桥
    QRadioButton* OptionCity;       // 都市

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void buildControls();
    void wireControls();

    // Title glyphs and the menu.
    void Form_MouseMove();
    void aicAlphaImage1_MouseMove();
    void aicAlphaImage2_MouseMove();
    void Image1_Click();
    void Image2_Click();
    void Image12_Click();
    void Image14_Click();
    void Image12_MouseDown();
    void Image12_MouseMove();
    void Image13_MouseDown();
    void Image13_MouseMove();
    void Image14_MouseMove();
    void Image3_MouseMove();

    // 确定, 取消, 应用, 还原.
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // Carries the whole option set over to the launcher; OK also sets the main window's
    // on-top state from Check1 and hides the panel.
    void ApplySettings(bool okPressed);
    void ApplySkin();
    void ApplyBackground(Form1& main);
    void ApplyToolButtons(Form1& main);
    void ApplyAccelerators(Form1& main);

    bool minimised_ = false;  // minimised by its glyph since it was last shown from hidden
    // The title colour of the last background picture that could be read.
    std::optional<QColor> titleColour_;
};

}  // namespace zarvok
