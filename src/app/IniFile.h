#pragma once

#include <QHash>
#include <QString>

namespace zarvok {

// launcher.ini as written by hand: "[section]" lines, "key=value" lines, and comment lines
// that begin with ';' or '#'. A value is everything after the first '=' up to the end of its
// line, with the spaces around it removed, so commas, semicolons, backslashes and '#' are
// part of it. A value wrapped in one pair of double quotes loses the pair and keeps the rest
// exactly, spaces at its ends included. Section and key names ignore case; when a key is
// written twice in a section, the last line counts. The file is UTF-8 (a byte order mark is
// passed over) or, as Windows editors save "ANSI" text, in the system's ANSI code page.
class IniFile {
  public:
    // How reading the file went.
    enum class FileState {
        Read,
        Missing,
        Unreadable,  // no right to read it, or a read error
        NotText,     // text in neither UTF-8 nor the ANSI code page (or NUL characters)
    };

    // A file that is missing, cannot be read or is not text reads as an empty one; `state`
    // (when given) says which.
    static IniFile read(const QString& path, FileState* state = nullptr);
    static IniFile parse(const QString& text);

    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;

  private:
    static QString keyOf(const QString& section, const QString& key);

    QHash<QString, QString> values_;  // "section/key" in lower case -> value
};

}  // namespace zarvok
