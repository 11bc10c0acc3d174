#pragma once

#include "DialogFrame.h"

class QLabel;

namespace zarvok {

class ClickLabel;

// The exit confirmation: end the launcher at once, hide everything into the notification
// area, or close and carry on.
class Form2 : public DialogFrame {
    Q_OBJECT
  public:
    explicit Form2(FormContext& context);

    ClickLabel *Label1, *Label2, *Label3;  // over "×", 直接退出 and 隐藏游戏
    QLabel* Label4;                        // the question; a press on it moves the dialog

  protected:
    void Unload() override;

  private:
    void Label1_Click();
    void Label2_Click();
    void Label3_Click();
};

}  // namespace zarvok
