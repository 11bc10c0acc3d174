#pragma once

#include <QString>
#include <QUrl>

#include "IniFile.h"
#include "platform/MailTransport.h"

namespace zarvok {

// Where scripts/run serves the bundled demo play page; used when no game host is configured.
inline constexpr const char* kDemoGameHost = "127.0.0.1:8765";

// Deployment values, read once at start from launcher.ini in the launcher folder.
struct LauncherConfig {
    QString gameHost;  // host[:port] of the game's play page, as written in launcher.ini
    MailSettings mail;
    IniFile::FileState file = IniFile::FileState::Read;  // how reading launcher.ini went

    // A host name or address, with a port from 1 to 65535 or none, that an http address
    // can carry as it is.
    bool gameHostUsable() const;
    // The one page both game panes load. With an unusable game host it is an address that
    // can never load, so the panes show the browser's error page rather than an empty one.
    QUrl playPageUrl() const;

    // Missing keys keep their defaults; the mail password may come from the environment
    // variable ZARVOK_MAIL_PASSWORD instead.
    static LauncherConfig load(const QString& iniPath);
};

}  // namespace zarvok
