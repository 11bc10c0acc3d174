#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zarvok {

// The text in the system's ANSI code page, in which Windows programs read batch files and
// ANSI strings; a character the code page lacks becomes "?". Nothing on hosts without one:
// files for Windows are then written for the target systems' code page.
std::optional<QByteArray> toSystemAnsiCodePage(const QString& text);

// Text written in the system's ANSI code page (what Windows editors save as "ANSI"); nothing
// when the bytes are not text in it, or on hosts without one.
std::optional<QString> fromSystemAnsiCodePage(const QByteArray& bytes);

}  // namespace zarvok
