#pragma once

#include "app/Form.h"

class QAction;
class QMenu;

namespace zarvok {

// Holds the floating window's popup menu and the handlers of its items; never shown.
class Form8 : public Form {
    Q_OBJECT
  public:
    explicit Form8(FormContext& context);

    // The menu tree, by design names (object names are the Chinese ones).
    QMenu* Menu;            // 菜单: the popup itself
    QMenu* Tools;           // 工具 小工具
    QAction* SnapShot;      // 截图
    QAction* IECache;       // 缓存 清理IE缓存
    QAction* SystemJunk;    // 垃圾 清理系统垃圾
    QAction* Separator2;    // 隔开2
    QAction* BackToMain;    // 关闭 返回主界面
    QAction* HideFloating;  // 不显示 不显示悬浮窗口
    QAction* Separator;     // 隔开
    QAction* ExitLauncher;  // 退出 退出登陆器

  private:
    void SnapShot_Click();
    void IECache_Click();
    void SystemJunk_Click();
    void BackToMain_Click();
    void HideFloating_Click();
    void ExitLauncher_Click();
};

}  // namespace zarvok
