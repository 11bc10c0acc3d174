#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>

namespace zarvok {

// The lines of xtql.bat, the junk cleaner's batch file, in order. The environment variables
// are left for the command interpreter to expand.
std::span<const char* const> junkCleanerLines();

// The whole content of xtql.bat as written, each line ended by CR LF: on Windows in the
// system's ANSI code page, elsewhere in GBK (the ANSI code page of the target systems).
QByteArray junkCleanerBatch();

// GBK bytes of the text, or nothing when a character has no GBK form. Uses the toolkit's
// converter where it has one and otherwise a small table of the characters of the batch texts.
std::optional<QByteArray> toGbk(const QString& text);
// The table route alone: ASCII and the Chinese characters of the junk cleaner's lines.
std::optional<QByteArray> toGbkByTable(const QString& text);

}  // namespace zarvok
