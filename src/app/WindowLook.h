#pragma once

#include <QFont>

class QWidget;

namespace zarvok {

// 微软雅黑 at the given size, normal weight, where the host has it; a CJK sans serif
// otherwise. Other properties come from `base`.
QFont yaheiFont(const QFont& base, qreal pointSize);

// Places a top-level window in the middle of the primary screen's available area.
void centreOnScreen(QWidget* window);

}  // namespace zarvok
