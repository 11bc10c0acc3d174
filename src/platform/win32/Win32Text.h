// Text for Windows programs that read the system's ANSI code page (batch files, ANSI calls),
// in plain Win32: no Qt here, so that it is built and run on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvok::win32 {

// The text in the system's ANSI code page (CP_ACP: GBK on the target systems). A character
// that the code page lacks becomes the code page's default character ("?"), as Windows
// writes it.
std::string toAnsiCodePage(std::wstring_view text);

// Text in the system's ANSI code page; nothing when the bytes are not valid in it.
std::optional<std::wstring> fromAnsiCodePage(std::string_view bytes);

}  // namespace zarvok::win32
