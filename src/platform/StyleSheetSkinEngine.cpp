#include "StyleSheetSkinEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "FallbackStyle.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// Pictures named by a skin are relative to the skin file's folder, whatever the working
// directory of the process is.
QString resolvePictures(const QString& sheet, const QDir& skinFolder) {
    static const QRegularExpression url(uR"(url\(\s*["']?([^"')]+?)["']?\s*\))"_s);
    QString out;
    qsizetype last = 0;
    for (const auto& match : url.globalMatch(sheet)) {
        const QString path = match.captured(1);
        out += sheet.mid(last, match.capturedStart() - last);
        const bool relative = QFileInfo(path).isRelative() && !path.startsWith(u':');
        out +=
            relative ? u"url(\"%1\")"_s.arg(skinFolder.absoluteFilePath(path)) : match.captured(0);
        last = match.capturedEnd();
    }
    return out + sheet.mid(last);
}
}  // namespace

StyleSheetSkinEngine::StyleSheetSkinEngine() {
    FallbackStyle::install();
}

int StyleSheetSkinEngine::SkinH_AttachEx(const QString& skinPath, const QString& password) {
    Q_UNUSED(password);  // our skins are not encrypted
    QFile file(skinPath);
    if (!file.open(QIODevice::ReadOnly)) return Unreadable;
    const QString sheet = QString::fromUtf8(file.readAll());
    if (sheet.trimmed().isEmpty()) return Empty;
    qApp->setStyleSheet(resolvePictures(sheet, QFileInfo(skinPath).absoluteDir()));
    return Applied;
}

}  // namespace zarvok
