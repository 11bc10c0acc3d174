#include "WindowLook.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Pictures.h"

namespace zarvok {

using namespace Qt::StringLiterals;

QFont yaheiFont(const QFont& base, qreal pointSize) {
    QFont font(base);
    font.setFamilies(
        {u"Microsoft YaHei"_s, u"微软雅黑"_s, u"Noto Sans CJK SC"_s, u"Noto Sans CJK"_s});
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

QIcon launcherIcon(const QString& launcherFolder) {
    const QDir folder(launcherFolder);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = folder.filePath(u"images/icons/%1.png"_s.arg(size));
        const QImage picture = readImage(file);
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    window->move(centredWithin(screen->availableGeometry(), window->size()));
}

}  // namespace zarvok
