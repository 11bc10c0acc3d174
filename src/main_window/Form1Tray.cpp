// The notification-area icon: minimize everything into it, come back on a left double-click
// (a D-Bus panel's activation), or by itself when the notification area goes away.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Form1.h"
#include "app/FormRegistry.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "settings/Form6.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
constexpr int kTrayIconNumber = 1;
const QString kTrayTip = u"Zarvok简洁登陆器"_s;
// Shown instead of hiding when the icon cannot be put anywhere.
const QString kNoTrayMessage =
    u"系统托盘（通知区域）不可用，无法隐藏到托盘图标，主界面保持显示。"_s;
}  // namespace

void Form1::wireTray() {
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    // The icon's clicks reach the same handler as a pointer move over the background.
    connect(&platform().tray, &TrayIcon::activated, this,
            [this](TrayIcon::Activation activation) { Form_MouseMove(activation); });
    connect(&platform().tray, &TrayIcon::notificationAreaGone, this, &Form1::TrayAreaGone);
}

void Form1::Label6_Click() {
    MinimizeToTray();
}

void Form1::Command5_Click() {
    MinimizeToTray();
}

// Hides every window behind one icon. Without a place for the icon the main window stays on
// screen, so that it can always be found again, and a message says why. (Minimising it to the
// task bar instead left some window managers mapping it minimised at every later showing.)
void Form1::MinimizeToTray() {
    TrayIconData = {this, kTrayIconNumber, kTrayTip, windowIcon()};
    TrayIcon& tray = platform().tray;
    if (!tray.isShown() && tray.available())  // a second minimize keeps the first icon
        tray.add(TrayIconData.owner, TrayIconData.number, TrayIconData.tip, TrayIconData.icon);
    const bool inTray = tray.isShown();
    if (inTray) hide();
    HideDialogs();
    if (!inTray) platform().messages.show(this, MessageIcon::Warning, kNoTrayMessage);
}

// Form2 .. Form6, in this order; those not there yet are created hidden.
void Form1::HideDialogs() {
    forms().get<Form2>().hide();
    forms().get<Form3>().hide();
    forms().get<Form4>().hide();
    // Loading the notice unloads the feedback dialog: not while that holds text or is sending.
    // A notice that does not exist is not seen anyway.
    const Form4& feedback = forms().get<Form4>();
    const bool feedbackInUse = feedback.Text1->isModified() ||
                               !feedback.Text2->toPlainText().isEmpty() || feedback.isSending();
    if (forms().exists<Form5>() || !feedbackInUse) forms().get<Form5>().hide();
    forms().get<Form6>().hide();
}

// Only the icon's way back brings the main window back: a left double-click on an X11 panel,
// the activation (its left click) on a D-Bus panel, which reports no double-click. The
// dialogs and the floating window stay hidden.
void Form1::TrayRestoreTest(std::optional<TrayIcon::Activation> notification) {
    if (notification == TrayIcon::Activation::LeftDoubleClick ||
        notification == TrayIcon::Activation::PanelActivation)
        ShowMainWindow();
}

void Form1::ShowMainWindow() {
    // A main window once minimised to the task bar would otherwise come back minimised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    platform().tray.remove();  // the icon of TrayIconData, the only one there is
}

// The panel that held the icon ended or was taken away, or turned the icon away: with the icon
// gone there would be no way back, so the main window comes back by itself. The next minimize puts
// in a fresh icon.
void Form1::TrayAreaGone() {
    TrayIconData = {};
    if (!isVisible()) ShowMainWindow();
}

}  // namespace zarvok
