#include "ChromiumPeer.h"

#include <unistd.h>

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zarvok::bench {

// A clean profile's questions kept away; the sandbox needs a normal user, so as root it is
// off, as Chromium itself demands there. Nothing else: its GPU settings are its own.
QStringList chromiumFlags() {
    QStringList flags{u"--no-first-run"_s, u"--no-default-browser-check"_s,
                      u"--password-store=basic"_s};
    if (geteuid() == 0) flags << u"--no-sandbox"_s;
    return flags;
}

QString chromiumCommand() {
    return QStandardPaths::findExecutable(u"chromium"_s);
}

QString chromiumFlagsNote() {
    return chromiumFlags().join(u' ') +
           (geteuid() == 0 ? u" (run as root, where Chromium needs --no-sandbox)"_s : QString());
}

}  // namespace zarvok::bench
