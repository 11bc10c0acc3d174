/*
 * Turns launcher.ini bytes into a lookup by section and key that ignores case. read() reports
 * through FileState why a file yields nothing, decodes the bytes with textOf, and hands the text
 * to parse(). parse() fills values_ line by line, and value() queries it through the same lowered
 * key that keyOf builds.
 */
#include "IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

#include "platform/AnsiCodePage.h"

namespace zarvok {

namespace {

// Yields nothing when this Qt build lacks the codec or any byte fails to decode, so the caller can
// fall through to the next encoding.
std::optional<QString> decoded(QStringDecoder& decoder, const QByteArray& bytes) {
    if (!decoder.isValid()) return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// UTF-8 (with or without its byte order mark) where it reads as such; otherwise the system's
// ANSI code page, in which Windows editors save "ANSI" text, or where the host has none, the
// target systems' GBK.
std::optional<QString> textOf(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::optional<QString> text = decoded(utf8, bytes);
    if (!text) text = fromSystemAnsiCodePage(bytes);
    if (!text) {
        QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
        text = decoded(gbk, bytes);
    }
    // Text holding a NUL, from whichever decoder, counts as not text.
    if (!text || text->contains(QChar(0))) return std::nullopt;
    return text;
}

// Strips one outer pair only: "a b" in quotes becomes a b, while a lone quote stays as it is.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

IniFile IniFile::read(const QString& path, FileState* state) {
    FileState ignored;
    // With no state pointer given, the results are written to the local and dropped.
    FileState& result = state ? *state : ignored;
    QFile file(path);
    if (!file.exists()) {
        result = FileState::Missing;
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result = FileState::Unreadable;
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Without this check, a read that fails midway would be parsed as a shorter file.
    if (file.error() != QFileDevice::NoError) {
        result = FileState::Unreadable;
        return {};
    }
    const std::optional<QString> text = textOf(bytes);
    if (!text) {
        result = FileState::NotText;
        return {};
    }
    result = FileState::Read;
    return parse(*text);
}

IniFile IniFile::parse(const QString& text) {
    IniFile ini;
    // Keys before any section header go under an empty section, stored as "/key".
    QString section;
    for (QString line : text.split(u'\n')) {
        // Text passed straight to parse() may still carry a byte order mark, so one is dropped
        // from the start of any line before trimming.
        if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line with no '=' is skipped, and so is "=x", where the '=' at index 0 leaves an empty
        // key.
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        // insert replaces an existing entry, so a repeated key keeps its last value.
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
