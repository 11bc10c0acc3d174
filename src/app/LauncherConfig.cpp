#include "LauncherConfig.h"

#include "IniFile.h"

namespace zarvok {

namespace {

// The longest host name DNS can carry, and the longest label in it.
constexpr qsizetype kMaxHostName = 253;
constexpr qsizetype kMaxLabel = 63;

// Reserved for names that never resolve (RFC 2606); the error page then names it.
constexpr const char* kUnusableHostPage = "http://unusable-game-host.invalid/play/play.html";

QUrl pageOn(const QString& host) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(host, QUrl::StrictMode);
    url.setPath(QStringLiteral("/play/play.html"));
    return url;
}

bool isUsableName(const QString& name) {
    const QByteArray ace = QUrl::toAce(name);
    if (ace.isEmpty() || ace.size() > kMaxHostName) return false;
    for (const QByteArray& label : ace.split('.'))
        if (label.size() > kMaxLabel) return false;
    return true;
}

}  // namespace

bool LauncherConfig::gameHostUsable() const {
    if (gameHost.size() > kMaxHostName + 6) return false;  // a name, ':' and five digits
    // An address QUrl cannot take as it is leaves the host empty.
    const QUrl url = pageOn(gameHost);
    if (url.host().isEmpty() || !url.userInfo().isEmpty() || url.port() == 0) return false;
    return url.host().contains(QLatin1Char(':')) || isUsableName(url.host());  // IPv6 or a name
}

QUrl LauncherConfig::playPageUrl() const {
    if (!gameHostUsable()) return QUrl(QString::fromLatin1(kUnusableHostPage));
    return pageOn(gameHost);
}

LauncherConfig LauncherConfig::load(const QString& iniPath) {
    const IniFile ini = IniFile::read(iniPath);
    LauncherConfig config;
    config.gameHost = ini.value(QStringLiteral("game"), QStringLiteral("host"));
    if (config.gameHost.isEmpty()) config.gameHost = QString::fromLatin1(kDemoGameHost);
    const QString mail = QStringLiteral("mail");
    config.mail.server = ini.value(mail, QStringLiteral("server"));
    // A port that is not a number reads as 0, which the transport refuses by name.
    const QString port = ini.value(mail, QStringLiteral("port"));
    if (!port.isEmpty()) config.mail.port = port.toInt();
    config.mail.sender = ini.value(mail, QStringLiteral("sender"));
    config.mail.userName = ini.value(mail, QStringLiteral("user"));
    config.mail.password = ini.value(mail, QStringLiteral("password"));
    config.mail.recipient = ini.value(mail, QStringLiteral("recipient"));
    const QString envPassword = qEnvironmentVariable("ZARVOK_MAIL_PASSWORD");
    if (!envPassword.isEmpty()) config.mail.password = envPassword;
    return config;
}

}  // namespace zarvok
