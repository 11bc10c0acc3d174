#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>

#include "platform/ScreenPlace.h"  // placeWithin, centredWithin: the rule every window keeps

class QWidget;

namespace zarvok {

// Makes the caption font of the launcher folder (fonts/captions.otf: the glyphs of the launcher's
// own texts, cut from a CJK sans serif) the first choice for Chinese text where the host has no
// 微软雅黑, in the fonts below and in the program's default font. Where the file is missing, the
// host's fonts serve as before. Before the first window.
void useCaptionFont(const QString& launcherFolder);

// 微软雅黑 at the given size, normal weight, where the host has it; the caption font or a CJK
// sans serif otherwise. Other properties come from `base`.
QFont yaheiFont(const QFont& base, qreal pointSize);

// The launcher's icon from its folder, one picture per size (images/icons/16.png .. 256.png),
// so that the title bar, the task bar and the task switcher each get a sharp one.
QIcon launcherIcon(const QString& launcherFolder);

// Places a top-level window in the middle of the primary screen's available area.
void centreOnScreen(QWidget* window);

}  // namespace zarvok
