// The system ANSI code page through Win32 (Win32Text.cpp).
#include "platform/AnsiCodePage.h"

#include "platform/win32/Win32Text.h"

namespace zarvok {

std::optional<QByteArray> toSystemAnsiCodePage(const QString& text) {
    const std::string bytes = win32::toAnsiCodePage(text.toStdWString());
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace zarvok
