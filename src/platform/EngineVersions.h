#pragma once

#include <QString>

namespace zarvok {

// The toolkit and the web engine the launcher runs on, one per line ("Qt 6.4.2", "Qt WebEngine
// 6.4.2", "Chromium 102.0.5005.177"): the versions of the libraries loaded, not the ones built
// against.
QString engineVersions();

}  // namespace zarvok
