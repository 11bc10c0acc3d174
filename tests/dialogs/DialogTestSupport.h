#pragma once

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "platform/MailTransport.h"

namespace zarvok::test {

// A launcher folder of its own for one test: the built pictures and a launcher.ini with the
// given mail account.
class LauncherFolder {
  public:
    explicit LauncherFolder(const MailSettings& mail = {}) {
        QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/images"), dir_.filePath("images"));
        QFile ini(dir_.filePath("launcher.ini"));
        if (!ini.open(QIODevice::WriteOnly)) qFatal("cannot write launcher.ini");
        ini.write(QStringLiteral("[mail]\nserver=%1\nport=%2\nsender=%3\nuser=%4\npassword=%5\n"
                                 "recipient=%6\n")
                      .arg(mail.server)
                      .arg(mail.port)
                      .arg(mail.sender, mail.userName, mail.password, mail.recipient)
                      .toUtf8());
    }
    QString path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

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
