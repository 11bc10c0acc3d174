#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "LauncherFolder.h"
#include "platform/MailTransport.h"

namespace zarvok::test {

// A complete account on a server that is never reached by the fakes.
inline MailSettings someAccount() {
    MailSettings mail;
    mail.server = QStringLiteral("127.0.0.1");
    mail.port = 2525;
    mail.sender = QStringLiteral("launcher@zarvok.test");
    mail.userName = QStringLiteral("launcher");
    mail.password = QStringLiteral("abc123xyz0");
    mail.recipient = QStringLiteral("author@zarvok.test");
    return mail;
}

// How far the window's centre lies from the centre of the screen's work area.
inline int distanceFromScreenCentre(const QWidget& window) {
    const QPoint offset =
        window.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    return offset.manhattanLength();
}

}  // namespace zarvok::test
