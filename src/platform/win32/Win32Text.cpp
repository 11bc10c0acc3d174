/*
 * Converts between UTF-16 and the system ANSI code page in two calls each: the first measures the
 * result, the second writes it into a buffer of exactly that size.
 */
#include "Win32Text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace zarvok::win32 {

std::string toAnsiCodePage(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::optional<std::wstring> fromAnsiCodePage(std::string_view bytes) {
    // Empty bytes are valid: a zero length would make the call report failure.
    if (bytes.empty()) return std::wstring();
    const int length = static_cast<int>(bytes.size());
    const int size =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    // MB_ERR_INVALID_CHARS makes the measuring call fail on any invalid sequence.
    if (size <= 0) return std::nullopt;
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), length, text.data(), size);
    return text;
}

}  // namespace zarvok::win32
