#include "WebEngineBrowserFactory.h"

#include <QDir>
#include <QStandardPaths>
#include <QWebEngineProfile>

#include "WebEngineBrowser.h"

namespace zarvok {

WebEngineBrowserFactory::WebEngineBrowserFactory(const QString& dataFolder)
    : storage_(dataFolder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                   : dataFolder) {
    for (int i = 0; i < 2; ++i) {
        const QDir folder(storage_.paneFolder(i + 1));
        auto profile = std::make_unique<QWebEngineProfile>(folder.dirName());
        profile->setPersistentStoragePath(folder.filePath(QStringLiteral("storage")));
        profile->setCachePath(folder.filePath(QStringLiteral("cache")));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        profiles_[i] = std::move(profile);
    }
}

WebEngineBrowserFactory::~WebEngineBrowserFactory() = default;

QWebEngineProfile* WebEngineBrowserFactory::profile(int pane) const {
    return profiles_[pane == 2 ? 1 : 0].get();
}

Browser* WebEngineBrowserFactory::createBrowser(int pane, QWidget* parent) {
    auto* browser = new WebEngineBrowser(profile(pane), parent);
    browser->hide();
    return browser;
}

void WebEngineBrowserFactory::clearHttpCache() {
    // The engine empties the cache in the background; pages that are loading carry on.
    for (const auto& profile : profiles_) profile->clearHttpCache();
}

}  // namespace zarvok
