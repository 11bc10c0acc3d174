/*
 * Builds the version text from what the loaded Qt, Qt WebEngine and Chromium libraries report,
 * each read as Latin-1, one per line.
 */
#include "EngineVersions.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace zarvok {

using namespace Qt::StringLiterals;

QString engineVersions() {
    return u"Qt %1\nQt WebEngine %2\nChromium %3\n"_s.arg(
        QString::fromLatin1(qVersion()), QString::fromLatin1(qWebEngineVersion()),
        QString::fromLatin1(qWebEngineChromiumVersion()));
}

}  // namespace zarvok
