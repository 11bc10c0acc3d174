/*
 * Qt message boxes that open without blocking the caller and can be found again by their text.
 */
#pragma once

#include "MessageBoxes.h"

namespace zarvok {

class QtMessageBoxes : public MessageBoxes {
  public:
    void show(QWidget* owner, MessageIcon icon, const QString& text) override;
    bool isShowing(const QString& text) const override;
};

}  // namespace zarvok
