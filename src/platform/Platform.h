#pragma once

#include "MailTransport.h"
#include "MessageBoxes.h"
#include "ProcessStarter.h"
#include "SkinEngine.h"
#include "TrayIcon.h"
#include "WindowEffects.h"
#include "browser/Browser.h"

namespace zarvok {

// Everything the windows ask of the host, handed to them at start-up.
struct Platform {
    WindowEffects& windowEffects;
    BrowserFactory& browsers;
    MessageBoxes& messages;
    SkinEngine& skin;
    ProcessStarter& processes;
    MailTransport& mail;
    TrayIcon& tray;
};

}  // namespace zarvok
