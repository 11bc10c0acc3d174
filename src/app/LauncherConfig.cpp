#include "LauncherConfig.h"

#include <QSettings>

namespace zarvok {

QUrl LauncherConfig::playPageUrl() const {
    return QUrl(QStringLiteral("http://%1/play/play.html").arg(gameHost));
}

LauncherConfig LauncherConfig::load(const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    LauncherConfig config;
    config.gameHost = ini.value(QStringLiteral("game/host")).toString().trimmed();
    if (config.gameHost.isEmpty()) config.gameHost = QString::fromLatin1(kDemoGameHost);
    ini.beginGroup(QStringLiteral("mail"));
    config.mail.server = ini.value(QStringLiteral("server")).toString().trimmed();
    config.mail.port = ini.value(QStringLiteral("port"), 25).toInt();
    config.mail.sender = ini.value(QStringLiteral("sender")).toString().trimmed();
    config.mail.userName = ini.value(QStringLiteral("user")).toString().trimmed();
    config.mail.password = ini.value(QStringLiteral("password")).toString();
    config.mail.recipient = ini.value(QStringLiteral("recipient")).toString().trimmed();
    ini.endGroup();
    const QString envPassword = qEnvironmentVariable("ZARVOK_MAIL_PASSWORD");
    if (!envPassword.isEmpty()) config.mail.password = envPassword;
    return config;
}

}  // namespace zarvok
