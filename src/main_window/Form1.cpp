#include "Form1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <map>

#include "Form1Layout.h"
#include "GamePane.h"
#include "app/FirstFrame.h"
#include "app/WindowLook.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

namespace zarvok {

namespace {

QFont fontFor(ControlFont font, const QFont& windowFont) {
    if (font == ControlFont::Default) return windowFont;
    return yaheiFont(windowFont, font == ControlFont::Yahei10_5 ? 10.5 : 9.0);
}

template <class T>
T* control(const std::map<QString, QWidget*>& controls, const char* name) {
    auto* widget = qobject_cast<T*>(controls.at(QString::fromLatin1(name)));
    Q_ASSERT(widget);
    return widget;
}

}  // namespace

Form1::Form1(FormContext& context) : Form(context), tools_(context) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8(kForm1Caption));
    setWindowIcon(QIcon(context.launcherFile(QString::fromLatin1(kForm1Icon))));
    setFixedSize(kForm1ClientSize.toPixels().size());
    setPicture(QPixmap(context.launcherFile(QString::fromLatin1(kForm1Background))));
    buildControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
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
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Form1::focusWindowChanged);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    std::map<QString, QWidget*> controls;
    std::map<QString, std::vector<QWidget*>> frontToBack;
    controls[QStringLiteral("Form1")] = this;
    std::vector<QWidget*> tabOrder(32, nullptr);

    for (const ControlSpec& spec : form1Layout()) {
        QWidget* parent = controls.at(QString::fromLatin1(spec.container));
        const QString caption = spec.caption ? QString::fromUtf8(spec.caption) : QString();
        const QPixmap picture =
            spec.picture ? QPixmap(context().launcherFile(QString::fromLatin1(spec.picture)))
                         : QPixmap();
        QWidget* widget = nullptr;
        switch (spec.kind) {
            case ControlKind::Button:
                widget = new QPushButton(caption, parent);
                break;
            case ControlKind::Label: {
                auto* label = new QLabel(caption, parent);
                label->setAttribute(Qt::WA_TranslucentBackground);
                widget = label;
                break;
            }
            case ControlKind::Image:
                widget = new ImageControl(parent);
                break;
            case ControlKind::AlphaImage:
                widget = new AlphaImage(parent);
                break;
            case ControlKind::PictureBox:
                widget = new PictureBox(parent);
                break;
            case ControlKind::TabControl: {
                auto* tabs = new TabControl(parent);
                tabs->addTab(QStringLiteral("玩家1"));
                tabs->addTab(QStringLiteral("玩家2"));
                widget = tabs;
                break;
            }
            case ControlKind::Slider:
                widget = new Slider(parent);
                break;
            case ControlKind::Browser: {
                const int pane = QString::fromLatin1(spec.name).endsWith(QLatin1Char('2')) ? 2 : 1;
                widget = platform().browsers.createBrowser(pane, parent)->widget();
                break;
            }
        }
        if (auto* image = qobject_cast<ImageControl*>(widget)) image->setPicture(picture);
        widget->setObjectName(QString::fromLatin1(spec.name));
        widget->setGeometry(spec.place.toPixels());
        widget->setFont(fontFor(spec.font, font()));
        if (spec.toolTip) widget->setToolTip(QString::fromUtf8(spec.toolTip));
        widget->setProperty("TabIndex", spec.tabIndex);
        if (spec.tab >= 0) {
            static_cast<TabControl*>(parent)->attach(spec.tab, widget);
        } else {
            widget->setVisible(spec.visible);
        }
        if (spec.kind == ControlKind::TabControl)
            static_cast<TabControl*>(widget)->tabBar()->setFont(
                fontFor(ControlFont::Yahei9, font()));
        if (spec.tabIndex >= 0) tabOrder[spec.tabIndex] = widget;
        controls[widget->objectName()] = widget;
        frontToBack[QString::fromLatin1(spec.container)].push_back(widget);
    }

    // Stacking: raise from the back so the first listed control ends in front.
    for (auto& [container, list] : frontToBack)
        for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->raise();

    QWidget* previous = nullptr;
    for (QWidget* widget : tabOrder) {
        if (!widget || widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }

    Command1 = control<QPushButton>(controls, "Command1");
    Command2 = control<QPushButton>(controls, "Command2");
    Command3 = control<QPushButton>(controls, "Command3");
    Command4 = control<QPushButton>(controls, "Command4");
    Command5 = control<QPushButton>(controls, "Command5");
    Command6 = control<QPushButton>(controls, "Command6");
    Command7 = control<QPushButton>(controls, "Command7");
    Command8 = control<QPushButton>(controls, "Command8");
    Command9 = control<QPushButton>(controls, "Command9");
    Command10 = control<QPushButton>(controls, "Command10");
    Command11 = control<QPushButton>(controls, "Command11");
    Command12 = control<QPushButton>(controls, "Command12");
    Command13 = control<QPushButton>(controls, "Command13");
    aicAlphaImage1 = control<AlphaImage>(controls, "aicAlphaImage1");
    aicAlphaImage2 = control<AlphaImage>(controls, "aicAlphaImage2");
    aicAlphaImage3 = control<AlphaImage>(controls, "aicAlphaImage3");
    aicAlphaImage4 = control<AlphaImage>(controls, "aicAlphaImage4");
    aicAlphaImage5 = control<AlphaImage>(controls, "aicAlphaImage5");
    aicAlphaImage6 = control<AlphaImage>(controls, "aicAlphaImage6");
    aicAlphaImage7 = control<AlphaImage>(controls, "aicAlphaImage7");
    aicAlphaImage8 = control<AlphaImage>(controls, "aicAlphaImage8");
    Image1 = control<ImageControl>(controls, "Image1");
    Image2 = control<ImageControl>(controls, "Image2");
    Image3 = control<ImageControl>(controls, "Image3");
    Image4 = control<ImageControl>(controls, "Image4");
    Image5 = control<ImageControl>(controls, "Image5");
    Image6 = control<ImageControl>(controls, "Image6");
    Label1 = control<QLabel>(controls, "Label1");
    Label6 = control<QLabel>(controls, "Label6");
    TabControl1 = control<TabControl>(controls, "TabControl1");
    Picture1 = control<PictureBox>(controls, "Picture1");
    Picture2 = control<PictureBox>(controls, "Picture2");
    Slider1 = control<Slider>(controls, "Slider1");
    Slider2 = control<Slider>(controls, "Slider2");
    WebBrowser1 = dynamic_cast<Browser*>(controls.at(QStringLiteral("WebBrowser1")));
    WebBrowser2 = dynamic_cast<Browser*>(controls.at(QStringLiteral("WebBrowser2")));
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
    connect(Command11, &Btn::clicked, this, &Form1::Command11_Click);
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

void Form1::setPicture(const QPixmap& picture) {
    Picture = picture;
    update();
}

void Form1::Form_Load() {
    FadeLevel = 5;
    FadeStep = 5;
    Timer1->setInterval(5);
    Timer1->start();  // ticks once the event loop runs, after the window is shown
    WindowEffects& effects = platform().windowEffects;
    effects.setLayered(this, true);
    effects.setLayeredAlpha(this, 0);
    // Both panes load the play page unseen during the fade-in. Starting the browser engine
    // takes a good part of a second, so they start once the first frame is on screen.
    afterFirstFrame(this, [this] {
        panes_[0]->startLoading();
        panes_[1]->startLoading();
        if (FadeStep > 0 && FadeLevel < 255) Timer1->start();
    });
    effects.addDropShadow(this);
    platform().skin.SkinH_AttachEx(context().launcherFile(QStringLiteral("skin.she")), QString());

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
    Form::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The fade-in runs from the first frame, after the panes have started: its ticks wait
        // for both, so its steps come evenly.
        if (FadeStep > 0) Timer1->stop();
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

// The zoom follows the pointer: live while a button drags the slider, and on release.
void Form1::Slider1_MouseMove(Qt::MouseButtons button) {
    if (button != Qt::NoButton) ZoomPane1();
}
void Form1::Slider1_MouseUp() {
    ZoomPane1();
}
void Form1::Slider2_MouseMove(Qt::MouseButtons button) {
    if (button != Qt::NoButton) ZoomPane2();
}
void Form1::Slider2_MouseUp() {
    ZoomPane2();
}

void Form1::Command8_Click() {
    tools_.CleanIECache(this);
}
void Form1::Command9_Click() {
    tools_.CleanSystemJunk();
}
void Form1::Command11_Click() {
    tools_.StartSnapShot(this);
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture);
}

}  // namespace zarvok
