#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "LauncherFolder.h"
#include "platform/MailTransport.h"

namespace zarvok::test {

using namespace Qt::StringLiterals;

// A complete account on a server that is never reached by the fakes.
inline MailSettings someAccount() {
    MailSettings mail;
    mail.server = u"127.0.0.1"_s;
    mail.port = 2525;
    mail.sender = u"launcher@zarvok.test"_s;
    mail.userName = u"launcher"_s;
    mail.password = u"abc123xyz0"_s;
    mail.recipient = u"author@zarvok.test"_s;
    return mail;
}

// How far the window's centre lies from the centre of the screen's work area.
inline int distanceFromScreenCentre(const QWidget& window) {
    const QPoint offset =
        window.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    return offset.manhattanLength();
}

}  // namespace zarvok::test
