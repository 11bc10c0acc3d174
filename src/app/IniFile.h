#pragma once

#include <QHash>
#include <QString>

namespace zarvok {

// launcher.ini as written by hand: "[section]" lines, "key=value" lines, and comment lines
// that begin with ';' or '#'. A value is everything after the first '=' up to the end of its
// line, with the spaces around it removed, so commas, semicolons, backslashes and '#' are
// part of it. A value wrapped in one pair of double quotes loses the pair and keeps the rest
// exactly, spaces at its ends included. Section and key names ignore case; when a key is
// written twice in a section, the last line counts. The file is UTF-8.
class IniFile {
  public:
    // A missing or unreadable file reads as an empty one.
    static IniFile read(const QString& path);
    static IniFile parse(const QString& text);

    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;

  private:
    static QString keyOf(const QString& section, const QString& key);

    QHash<QString, QString> values_;  // "section/key" in lower case -> value
};

}  // namespace zarvok
