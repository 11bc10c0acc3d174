#include "StyleSheetSkinEngine.h"

#include <QApplication>
#include <QFile>

namespace zarvok {

int StyleSheetSkinEngine::SkinH_AttachEx(const QString& skinPath, const QString& password) {
    Q_UNUSED(password);  // our skins are not encrypted
    QFile file(skinPath);
    if (!file.open(QIODevice::ReadOnly)) return Unreadable;
    const QString sheet = QString::fromUtf8(file.readAll());
    if (sheet.trimmed().isEmpty()) return Empty;
    qApp->setStyleSheet(sheet);
    return Applied;
}

}  // namespace zarvok
