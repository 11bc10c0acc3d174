#include "WindowLook.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Pictures.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The family name the caption font carries.
const QString kCaptionFamily = u"Zarvok Captions"_s;
}  // namespace

// Opening the whole CJK face costs the start a few milliseconds and the process a few
// megabytes of its pages; the caption font holds a few hundred glyphs. Text it lacks (what
// the player types) falls back to the host's fonts.
void useCaptionFont(const QString& launcherFolder) {
    static bool added = false;  // once a process
    const QString file = QDir(launcherFolder).filePath(u"fonts/captions.otf"_s);
    if (added || !QFileInfo::exists(file) || QFontDatabase::addApplicationFont(file) < 0) return;
    added = true;
    // The default font: its Latin family first, the caption font before the host's fallbacks.
    QFont font = QGuiApplication::font();
    font.setFamilies({font.family(), kCaptionFamily});
    QGuiApplication::setFont(font);
}

QFont yaheiFont(const QFont& base, qreal pointSize) {
    QFont font(base);
    font.setFamilies({u"Microsoft YaHei"_s, u"微软雅黑"_s, kCaptionFamily, u"Noto Sans CJK SC"_s,
                      u"Noto Sans CJK"_s});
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
