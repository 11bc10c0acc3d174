#include "Form8.h"

#include <QMenu>

#include "Form7.h"
#include "app/FormRegistry.h"
#include "main_window/Form1.h"
#include "tools/MaintenanceTools.h"

using namespace Qt::StringLiterals;

namespace zarvok {

namespace {
QAction* addItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}
QAction* addSeparator(QMenu* menu, const QString& name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}
}  // namespace

Form8::Form8(FormContext& context) : Form(context) {
    setWindowTitle(u"Form8"_s);
    Menu = new QMenu(u"菜单"_s, this);
    Menu->setObjectName(u"Menu"_s);
    Tools = Menu->addMenu(u"小工具"_s);
    Tools->setObjectName(u"工具"_s);
    Tools->menuAction()->setObjectName(u"工具"_s);
    SnapShot = addItem(Tools, u"截图"_s, u"截图"_s);
    IECache = addItem(Tools, u"缓存"_s, u"清理IE缓存"_s);
    SystemJunk = addItem(Tools, u"垃圾"_s, u"清理系统垃圾"_s);
    Separator2 = addSeparator(Menu, u"隔开2"_s);
    BackToMain = addItem(Menu, u"关闭"_s, u"返回主界面"_s);
    HideFloating = addItem(Menu, u"不显示"_s, u"不显示悬浮窗口"_s);
    Separator = addSeparator(Menu, u"隔开"_s);
    ExitLauncher = addItem(Menu, u"退出"_s, u"退出登陆器"_s);

    connect(SnapShot, &QAction::triggered, this, &Form8::SnapShot_Click);
    connect(IECache, &QAction::triggered, this, &Form8::IECache_Click);
    connect(SystemJunk, &QAction::triggered, this, &Form8::SystemJunk_Click);
    connect(BackToMain, &QAction::triggered, this, &Form8::BackToMain_Click);
    connect(HideFloating, &QAction::triggered, this, &Form8::HideFloating_Click);
    connect(ExitLauncher, &QAction::triggered, this, &Form8::ExitLauncher_Click);
}

// The menu has closed before an item's handler runs, so a message of a tool stands over the
// floating window by itself.
void Form8::SnapShot_Click() {
    tools().StartSnapShot(&forms().get<Form7>());
}
void Form8::IECache_Click() {
    tools().CleanIECache(&forms().get<Form7>());
}
void Form8::SystemJunk_Click() {
    tools().CleanSystemJunk(&forms().get<Form7>());
}

void Form8::BackToMain_Click() {
    forms().get<Form7>().ShowMainWindow();
}

void Form8::HideFloating_Click() {
    Form1& main = forms().get<Form1>();
    main.Label6_Click();
    forms().get<Form7>().hide();
    // Without an icon in the notification area nothing would be left to come back by.
    const TrayIcon& tray = platform().tray;
    if (!(tray.available() && tray.isShown()) && !main.isVisible())
        forms().get<Form7>().ShowMainWindow();
}

// At once, with no question and no window's unload steps.
void Form8::ExitLauncher_Click() {
    context().endLauncher();
}

}  // namespace zarvok
