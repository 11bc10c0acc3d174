// Hosts without Win32 have no system ANSI code page.
#include "platform/AnsiCodePage.h"

namespace zarvok {

std::optional<QByteArray> toSystemAnsiCodePage(const QString&) {
    return std::nullopt;
}

std::optional<QString> fromSystemAnsiCodePage(const QByteArray&) {
    return std::nullopt;
}

}  // namespace zarvok
