// The system ANSI code page through Win32 (Win32Text.cpp).
#include "platform/AnsiCodePage.h"

#include "platform/win32/Win32Text.h"

namespace zarvok {

// Always gives bytes: a character the code page lacks becomes its default character, and empty
// text gives empty bytes.
std::optional<QByteArray> toSystemAnsiCodePage(const QString& text) {
    const std::string bytes = win32::toAnsiCodePage(text.toStdWString());
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Bytes that are not valid in the code page give nothing rather than replaced characters.
std::optional<QString> fromSystemAnsiCodePage(const QByteArray& bytes) {
    const std::optional<std::wstring> text =
        win32::fromAnsiCodePage(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!text) return std::nullopt;
    return QString::fromStdWString(*text);
}

}  // namespace zarvok
