#include "LauncherConfig.h"

#include "IniFile.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// The longest host name DNS can carry, and the longest label in it.
constexpr qsizetype kMaxHostName = 253;
constexpr qsizetype kMaxLabel = 63;

// Reserved for names that never resolve (RFC 2606); the error page then names it.
const QString kUnusableHostPage = u"http://unusable-game-host.invalid/play/play.html"_s;

QUrl pageOn(const QString& host) {
    QUrl url;
    url.setScheme(u"http"_s);
    url.setAuthority(host, QUrl::StrictMode);
    url.setPath(u"/play/play.html"_s);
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
    return url.host().contains(u':') || isUsableName(url.host());  // IPv6 or a name
}

QUrl LauncherConfig::playPageUrl() const {
    if (!gameHostUsable()) return QUrl(kUnusableHostPage);
    return pageOn(gameHost);
}

LauncherConfig LauncherConfig::load(const QString& iniPath) {
    LauncherConfig config;
    const IniFile ini = IniFile::read(iniPath, &config.file);
    config.gameHost = ini.value(u"game"_s, u"host"_s);
    if (config.gameHost.isEmpty()) config.gameHost = QString::fromLatin1(kDemoGameHost);
    const QString mail = u"mail"_s;
    config.mail.server = ini.value(mail, u"server"_s);
    // A port that is not a number reads as 0, which the transport refuses by name.
    const QString port = ini.value(mail, u"port"_s);
    if (!port.isEmpty()) config.mail.port = port.toInt();
    config.mail.sender = ini.value(mail, u"sender"_s);
    config.mail.userName = ini.value(mail, u"user"_s);
    config.mail.password = ini.value(mail, u"password"_s);
    config.mail.recipient = ini.value(mail, u"recipient"_s);
    const QString envPassword = qEnvironmentVariable("ZARVOK_MAIL_PASSWORD");
    if (!envPassword.isEmpty()) config.mail.password = envPassword;
    return config;
}

}  // namespace zarvok
