#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "platform/MailTransport.h"

namespace zarvok::test {

// A launcher folder of its own for one test: the built pictures (images/) and, unless the
// text is empty, a launcher.ini with the given text. Removed with the object.
class LauncherFolder {
  public:
    explicit LauncherFolder(const QByteArray& ini = {}) {
        QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/images"), dir_.filePath("images"));
        if (!ini.isEmpty()) write(QStringLiteral("launcher.ini"), ini);
    }

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Puts a file into the folder (an empty one unless bytes are given).
    void write(const QString& name, const QByteArray& bytes = {}) const {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }

  private:
    QTemporaryDir dir_;
};

// launcher.ini texts.
inline QByteArray gameHostIni(const QString& host) {
    return "[game]\nhost=" + host.toUtf8() + "\n";
}
inline QByteArray mailIni(const MailSettings& mail) {
    return QStringLiteral(
               "[mail]\nserver=%1\nport=%2\nsender=%3\nuser=%4\npassword=%5\n"
               "recipient=%6\n")
        .arg(mail.server)
        .arg(mail.port)
        .arg(mail.sender, mail.userName, mail.password, mail.recipient)
        .toUtf8();
}

}  // namespace zarvok::test
