#include "WebEngineBrowserFactory.h"

#include <QDir>
#include <QStandardPaths>
#include <QWebEngineProfile>

#include "PaneBrowser.h"

namespace zarvok {

using namespace Qt::StringLiterals;

WebEngineBrowserFactory::WebEngineBrowserFactory(const QString& dataFolder)
    : storage_(dataFolder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                   : dataFolder) {}

WebEngineBrowserFactory::~WebEngineBrowserFactory() = default;

// A profile starts the browser engine, which takes a good part of a second on the user
// interface thread; it is made when a pane first needs it, after the window is on screen.
QWebEngineProfile* WebEngineBrowserFactory::profile(int pane) const {
    const int i = pane == 2 ? 1 : 0;
    if (!profiles_[i]) {
        const QDir folder(storage_.paneFolder(i + 1));
        auto profile = std::make_unique<QWebEngineProfile>(folder.dirName());
        profile->setPersistentStoragePath(folder.filePath(u"storage"_s));
        profile->setCachePath(folder.filePath(u"cache"_s));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        profiles_[i] = std::move(profile);
    }
    return profiles_[i].get();
}

Browser* WebEngineBrowserFactory::createBrowser(int pane, QWidget* parent) {
    auto* browser = new PaneBrowser([this, pane] { return profile(pane); }, parent);
    browser->hide();
    return browser;
}

void WebEngineBrowserFactory::clearHttpCache() {
    // The engine empties the cache in the background; pages that are loading carry on.
    for (const auto& profile : profiles_)
        if (profile) profile->clearHttpCache();
}

}  // namespace zarvok
