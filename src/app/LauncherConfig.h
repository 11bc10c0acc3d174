#pragma once

#include <QString>
#include <QUrl>

#include "platform/MailTransport.h"

namespace zarvok {

// Where scripts/run serves the bundled demo play page; used when no game host is configured.
inline constexpr const char* kDemoGameHost = "127.0.0.1:8765";

// Deployment values, read once at start from launcher.ini in the launcher folder.
struct LauncherConfig {
    QString gameHost;  // host[:port] of the game's play page
    MailSettings mail;

    // The one page both game panes load.
    QUrl playPageUrl() const;

    // Missing keys keep their defaults; the mail password may come from the environment
    // variable ZARVOK_MAIL_PASSWORD instead.
    static LauncherConfig load(const QString& iniPath);
};

}  // namespace zarvok
