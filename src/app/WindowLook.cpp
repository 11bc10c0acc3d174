#include "WindowLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zarvok {

QFont yaheiFont(const QFont& base, qreal pointSize) {
    QFont font(base);
    font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK")});
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area(QPoint(), window->size());
    area.moveCenter(screen->availableGeometry().center());
    window->move(area.topLeft());
}

}  // namespace zarvok
