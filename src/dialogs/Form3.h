#pragma once

#include "DialogFrame.h"

namespace zarvok {

class ClickLabel;

// The about box: a picture naming the maker, the product and its version, and two ways to
// close it.
class Form3 : public DialogFrame {
    Q_OBJECT
  public:
    explicit Form3(FormContext& context);

    ClickLabel *Label1, *Label2;  // over "×" and 确定

  protected:
    void Unload() override;

  private:
    void Label1_Click();
    void Label2_Click();
};

}  // namespace zarvok
