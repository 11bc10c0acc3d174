#pragma once

#include "DialogFrame.h"

namespace zarvok {

class ClickLabel;

// The notice that replaces the feedback dialog once the mail server has accepted the mail.
class Form5 : public DialogFrame {
    Q_OBJECT
  public:
    explicit Form5(FormContext& context);

    void Form_Load() override;

    ClickLabel *Label1, *Label2;  // over "×" and 确定

  protected:
    void Unload() override;

  private:
    void Label1_Click();
    void Label2_Click();
};

}  // namespace zarvok
