#include "IniFile.h"

#include <QFile>
#include <QStringList>

namespace zarvok {

namespace {

QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

IniFile IniFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parse(QString::fromUtf8(file.readAll()));
}

IniFile IniFile::parse(const QString& text) {
    IniFile ini;
    QString section;
    for (QString line : text.split(u'\n')) {
        if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        ini.values_.insert(keyOf(section, key), unquoted(line.mid(equals + 1).trimmed()));
    }
    return ini;
}

QString IniFile::value(const QString& section, const QString& key,
                       const QString& defaultValue) const {
    return values_.value(keyOf(section, key), defaultValue);
}

QString IniFile::keyOf(const QString& section, const QString& key) {
    return (section + u'/' + key).toLower();
}

}  // namespace zarvok
