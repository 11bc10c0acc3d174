#include "Form1.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "Form1Layout.h"
#include "GamePane.h"
#include "app/FirstFrame.h"
#include "app/FormRegistry.h"
#include "app/LayoutBuilder.h"
#include "app/WindowLook.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"
#include "settings/Form6.h"
#include "tools/MaintenanceTools.h"

namespace zarvok {

using namespace Qt::StringLiterals;

Form1::Form1(FormContext& context) : PictureWindow(context) {
    setWindowTitle(QString::fromUtf8(kForm1Caption));
    setFixedSize(kForm1ClientSize.toPixels().size());
    loadPicture(QString::fromLatin1(kForm1Background));
    buildControls();
    // Read while the rest of the window is made and shown: they are the first frame's.
    readPicturesAhead();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

    const QUrl playPage = context.config.playPageUrl();
    MessageBoxes& messages = platform().messages;
    panes_[0] = new GamePane({1, Picture1, WebBrowser1, aicAlphaImage3, aicAlphaImage4, Command3,
                              Command4, Command6, Slider1, Image5},
                             messages, playPage, this);
    panes_[1] = new GamePane({2, Picture2, WebBrowser2, aicAlphaImage1, aicAlphaImage2, Command1,
                              Command2, Command7, Slider2, Image6},
                             messages, playPage, this);

    wireControls();
    wireChrome();
    wireTray();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Form1::focusWindowChanged);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    LayoutBuilder layout(this, context(), kForm1TextFont);
    layout.build(form1Layout());
    const auto control = [&layout]<class T>(T*& field, const char* name) {
        field = layout.get<T>(QString::fromLatin1(name));
    };

    control(Command1, "Command1");
    control(Command2, "Command2");
    control(Command3, "Command3");
    control(Command4, "Command4");
    control(Command5, "Command5");
    control(Command6, "Command6");
    control(Command7, "Command7");
    control(Command8, "Command8");
    control(Command9, "Command9");
    control(Command10, "Command10");
    control(Command11, "Command11");
    control(Command12, "Command12");
    control(Command13, "Command13");
    control(aicAlphaImage1, "aicAlphaImage1");
    control(aicAlphaImage2, "aicAlphaImage2");
    control(aicAlphaImage3, "aicAlphaImage3");
    control(aicAlphaImage4, "aicAlphaImage4");
    control(aicAlphaImage5, "aicAlphaImage5");
    control(aicAlphaImage6, "aicAlphaImage6");
    control(aicAlphaImage7, "aicAlphaImage7");
    control(aicAlphaImage8, "aicAlphaImage8");
    control(Image1, "Image1");
    control(Image2, "Image2");
    control(Image3, "Image3");
    control(Image4, "Image4");
    control(Image5, "Image5");
    control(Image6, "Image6");
    control(Label1, "Label1");
    control(Label6, "Label6");
    control(TabControl1, "TabControl1");
    control(Picture1, "Picture1");
    control(Picture2, "Picture2");
    control(Slider1, "Slider1");
    control(Slider2, "Slider2");
    WebBrowser1 = dynamic_cast<Browser*>(layout.widget(u"WebBrowser1"_s));
    WebBrowser2 = dynamic_cast<Browser*>(layout.widget(u"WebBrowser2"_s));
    // The keyboard belongs to the game page on screen: the window's buttons, tabs, sliders
    // and pictures are worked by the mouse and take no focus, so Tab, Space, Enter and letters
    // always reach the page (and never press a button, seen or unseen, such as the on-top
    // buttons behind the tab control). Their access keys (Alt+letter) still press them.
    for (QWidget* control : findChildren<QWidget*>()) control->setFocusPolicy(Qt::NoFocus);
}

void Form1::wireControls() {
    using Btn = QPushButton;
    using Img = ImageControl;
    connect(Command1, &Btn::clicked, this, &Form1::Command1_Click);
    connect(Command2, &Btn::clicked, this, &Form1::Command2_Click);
    connect(Command3, &Btn::clicked, this, &Form1::Command3_Click);
    connect(Command4, &Btn::clicked, this, &Form1::Command4_Click);
    connect(Command6, &Btn::clicked, this, &Form1::Command6_Click);
    connect(Command7, &Btn::clicked, this, &Form1::Command7_Click);
    connect(Command8, &Btn::clicked, this, &Form1::Command8_Click);
    connect(Command9, &Btn::clicked, this, &Form1::Command9_Click);
    connect(Command10, &Btn::clicked, this, &Form1::Command10_Click);
    connect(Command11, &Btn::clicked, this, &Form1::Command11_Click);
    connect(Command12, &Btn::clicked, this, &Form1::Command12_Click);
    connect(Command13, &Btn::clicked, this, &Form1::Command13_Click);
    connect(aicAlphaImage1, &Img::MouseMove, this, &Form1::aicAlphaImage1_MouseMove);
    connect(aicAlphaImage2, &Img::Click, this, &Form1::aicAlphaImage2_Click);
    connect(aicAlphaImage3, &Img::MouseMove, this, &Form1::aicAlphaImage3_MouseMove);
    connect(aicAlphaImage4, &Img::Click, this, &Form1::aicAlphaImage4_Click);
    connect(Picture1, &Img::MouseMove, this, &Form1::Picture1_MouseMove);
    connect(Picture2, &Img::MouseMove, this, &Form1::Picture2_MouseMove);
    connect(Image5, &Img::Click, this, &Form1::Image5_Click);
    connect(Image6, &Img::Click, this, &Form1::Image6_Click);
    connect(Slider1, &Slider::MouseMove, this, &Form1::Slider1_MouseMove);
    connect(Slider1, &Slider::MouseUp, this, &Form1::Slider1_MouseUp);
    connect(Slider2, &Slider::MouseMove, this, &Form1::Slider2_MouseMove);
    connect(Slider2, &Slider::MouseUp, this, &Form1::Slider2_MouseUp);
}

GamePane& Form1::pane(int number) const {
    return *panes_[number == 2 ? 1 : 0];
}

void Form1::Form_Load() {
    FadeLevel = 5;
    FadeStep = 5;
    Timer1->setInterval(5);
    Timer1->start();  // ticks once the event loop runs, after the window is shown
    WindowEffects& effects = platform().windowEffects;
    effects.setLayered(this, true);
    effects.setLayeredAlpha(this, 0);
    effects.addDropShadow(this);
    const QString skin = context().launcherFile(u"skin.she"_s);
    if (platform().skin.SkinH_AttachEx(skin, QString()) != 0) {
        context().loadProblems << u"无法使用皮肤文件 %1（文件不存在、无法读取或没有内容）。\n"
                                  u"窗口将以简单外观显示。"_s.arg(QDir::toNativeSeparators(skin));
    }

    // Placed centred; the launcher then shows it, still fully transparent.
    centreOnScreen(this);
}

void Form1::Timer1_Timer() {
    FadeLevel = static_cast<short>(FadeLevel + FadeStep);
    WindowEffects& effects = platform().windowEffects;
    if (FadeLevel <= 0) {
        Timer1->stop();
        context().endLauncher();
    } else if (FadeLevel < 255) {
        effects.setLayeredAlpha(this, FadeLevel);
    } else {
        effects.setLayered(this, false);
        Timer1->stop();
        // Starting the browser engine holds the user interface thread for a good part of a
        // second; the panes start once the fade is over and the window stands opaque, so the
        // window shows as soon as a bare one would and its fade runs evenly. They load unseen
        // behind the closed panes' artwork.
        if (!panesStarted_) {
            panesStarted_ = true;
            QTimer::singleShot(0, this, [this] {
                for (GamePane* pane : panes_) pane->startLoading();
            });
        }
    }
}

// A close request from the system fades the window out; the last tick ends the launcher.
void Form1::closeEvent(QCloseEvent* event) {
    platform().windowEffects.setLayered(this, true);
    Timer1->start();
    FadeStep = -5;
    event->ignore();
}

void Form1::showEvent(QShowEvent* event) {
    PictureWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The fade-in starts once the first, fully transparent frame is on screen, with its
        // first step at once rather than one tick later.
        if (FadeStep > 0) {
            Timer1->stop();
            afterFirstFrame(this, [this] {
                if (FadeStep <= 0 || FadeLevel >= 255) return;
                Timer1_Timer();
                if (FadeLevel < 255) Timer1->start();
            });
        }
        // The window itself keeps the focus when it is first activated, until the player
        // moves it: a control given it would redraw for its focus frame, right between the
        // first frame and the fade.
        setFocus();
        lastActiveWindow_ = windowHandle();
        Form_Activate();
    }
}

// Activation counts when another launcher window was active before, not when the user
// comes back from another application.
void Form1::focusWindowChanged(QWindow* window) {
    if (!window) return;
    if (window == windowHandle() && lastActiveWindow_ && lastActiveWindow_ != window)
        Form_Activate();
    lastActiveWindow_ = window;
}

void Form1::Form_Activate() {
    RoundWindow(this, 20, 20);
}

void Form1::RoundWindow(QWidget* form, int cornerWidth, int cornerHeight) {
    platform().windowEffects.setRoundRegion(form, form->width(), form->height(), cornerWidth,
                                            cornerHeight);
}

// Pane 1 and pane 2 follow the same rules; the handlers only pick the pane.
void Form1::ZoomPane1() {
    panes_[0]->zoom();
}
void Form1::ZoomPane2() {
    panes_[1]->zoom();
}
void Form1::Command1_Click() {
    panes_[1]->close();
}
void Form1::Command2_Click() {
    panes_[1]->refresh();
}
void Form1::Command3_Click() {
    panes_[0]->close();
}
void Form1::Command4_Click() {
    panes_[0]->refresh();
}
void Form1::Command6_Click() {
    panes_[0]->resetZoom();
}
void Form1::Command7_Click() {
    panes_[1]->resetZoom();
}
void Form1::aicAlphaImage1_MouseMove() {
    panes_[1]->showHoverPicture();
}
void Form1::aicAlphaImage2_Click() {
    panes_[1]->open();
}
void Form1::aicAlphaImage3_MouseMove() {
    panes_[0]->showHoverPicture();
}
void Form1::aicAlphaImage4_Click() {
    panes_[0]->open();
}
void Form1::Picture1_MouseMove() {
    panes_[0]->showNormalPicture();
}
void Form1::Picture2_MouseMove() {
    panes_[1]->showNormalPicture();
}
void Form1::Image5_Click() {
    panes_[0]->clickCatcherClicked();
}
void Form1::Image6_Click() {
    panes_[1]->clickCatcherClicked();
}

// Every pointer move over the slider and every release apply its value again: live while a
// button drags it, and after 刷新 (the page back at normal size) at the next touch.
void Form1::Slider1_MouseMove() {
    ZoomPane1();
}
void Form1::Slider1_MouseUp() {
    ZoomPane1();
}
void Form1::Slider2_MouseMove() {
    ZoomPane2();
}
void Form1::Slider2_MouseUp() {
    ZoomPane2();
}

void Form1::Command8_Click() {
    tools().CleanIECache(this);
}
void Form1::Command9_Click() {
    tools().CleanSystemJunk(this);
}
void Form1::Command11_Click() {
    tools().StartSnapShot(this);
}

void Form1::Command12_Click() {
    setAlwaysOnTop(true);
}
void Form1::Command13_Click() {
    setAlwaysOnTop(false);
}

}  // namespace zarvok
