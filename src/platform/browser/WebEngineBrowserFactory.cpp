#include "WebEngineBrowserFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineProfile>

#include "CookieRestore.h"
#include "HttpCacheClear.h"
#include "PaneBrowser.h"
#include "StoreCloseWait.h"
#include "platform/NetworkWatch.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

QString storageFolder(const QString& paneFolder) {
    return QDir(paneFolder).filePath(u"storage"_s);
}

// The files of the engine's cookie store in a pane's storage.
QStringList cookieStoreFiles(const QString& paneFolder) {
    const QDir storage(storageFolder(paneFolder));
    return {storage.filePath(u"Cookies"_s), storage.filePath(u"Cookies-journal"_s)};
}

// A desktop ends a program that has not ended a few seconds after it asked.
constexpr int kStoreCloseLimitMs = 3000;

// The first of the folders that cannot be made and written to; empty when all can.
QString firstUnwritable(const QStringList& folders) {
    for (const QString& folder : folders) {
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
            return QDir::toNativeSeparators(QDir::cleanPath(folder));
    }
    return {};
}

}  // namespace

WebEngineBrowserFactory::WebEngineBrowserFactory(const QString& dataFolder)
    : storage_(dataFolder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                   : dataFolder),
      network_(std::make_unique<NetworkWatch>()) {
    // A data folder that takes no lock takes no storage either.
    unkeptFolder_ = storage_.locked()
                        ? firstUnwritable({storageFolder(storage_.paneFolder(1)),
                                           storageFolder(storage_.paneFolder(2))})
                        : QDir::toNativeSeparators(QDir::cleanPath(storage_.dataFolder()));
}

// The profiles go first, and the launcher ends only once the engine has written and closed
// their cookie stores: released, a profile's store takes its last changes on one of the
// engine's own threads, and an end before that loses the logins given since its last write.
WebEngineBrowserFactory::~WebEngineBrowserFactory() {
    QStringList stores;
    for (int i = 0; i < 2; ++i) {
        cacheClears_[i].reset();
        if (profiles_[i]) stores.append(cookieStoreFiles(storage_.paneFolder(i + 1)));
        profiles_[i].reset();
    }
    if (!waitUntilClosed(stores, kStoreCloseLimitMs))
        qWarning(
            "The browser engine did not close its cookie store in time; the logins of the "
            "last half minute may be lost.");
}

// A profile starts the browser engine, which takes a good part of a second on the user
// interface thread; it is made when a pane first needs it, after the window is on screen.
QWebEngineProfile* WebEngineBrowserFactory::profile(int pane) const {
    const int i = pane == 2 ? 1 : 0;
    if (!profiles_[i]) {
        const QDir folder(storage_.paneFolder(i + 1));
        auto profile = std::make_unique<QWebEngineProfile>(folder.dirName());
        profile->setPersistentStoragePath(storageFolder(folder.path()));
        profile->setCachePath(folder.filePath(u"cache"_s));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        // Before the profile's first page, so that the first request carries the logins.
        new CookieRestore(profile.get(), folder.filePath(u"cookies.record"_s),
                          [this, i] { recordSteppedAside(i + 1); });
        profiles_[i] = std::move(profile);
    }
    return profiles_[i].get();
}

Browser* WebEngineBrowserFactory::createBrowser(int pane, QWidget* parent) {
    auto* browser = new PaneBrowser([this, pane] { return profile(pane); }, network_.get(), parent);
    browser->hide();
    browser->setRendererMemoryLimit(rendererMemoryLimit_);
    browsers_.append(browser);
    return browser;
}

void WebEngineBrowserFactory::whenLoginRecordStepsAside(
    std::function<void(const QString& paneFolder)> told) {
    told_ = std::move(told);
    tellOfStepAside();
}

void WebEngineBrowserFactory::recordSteppedAside(int pane) const {
    if (steppedAsideFolder_.isEmpty())
        steppedAsideFolder_ = QDir::toNativeSeparators(QDir::cleanPath(storage_.paneFolder(pane)));
    tellOfStepAside();
}

// Told once for both panes, naming the pane's folder that failed first. Where the sessions
// cannot be kept at all, the start has said so.
void WebEngineBrowserFactory::tellOfStepAside() const {
    if (steppedAsideFolder_.isEmpty() || toldOfStepAside_ || !told_ || !unkeptFolder_.isEmpty())
        return;
    toldOfStepAside_ = true;
    told_(steppedAsideFolder_);
}

void WebEngineBrowserFactory::setRendererMemoryLimit(qint64 bytes) {
    rendererMemoryLimit_ = bytes;
    for (const QPointer<PaneBrowser>& browser : browsers_)
        if (browser) browser->setRendererMemoryLimit(bytes);
}

// The engine empties the cache in the background; the pages carry on. A session the engine
// has not started yet has nothing in its cache.
void WebEngineBrowserFactory::clearHttpCache(std::function<void(bool cleared)> done) {
    struct Outcome {
        int waiting = 0;
        bool cleared = true;
        std::function<void(bool)> done;
    };
    auto outcome = std::make_shared<Outcome>(Outcome{0, true, std::move(done)});
    for (int i = 0; i < 2; ++i) {
        if (!profiles_[i]) continue;
        if (!cacheClears_[i])
            cacheClears_[i] = std::make_unique<HttpCacheClear>(profiles_[i].get());
        ++outcome->waiting;
        cacheClears_[i]->start([outcome](bool cleared) {
            outcome->cleared = outcome->cleared && cleared;
            if (--outcome->waiting == 0) outcome->done(outcome->cleared);
        });
    }
    if (outcome->waiting == 0) QTimer::singleShot(0, [outcome] { outcome->done(true); });
}

}  // namespace zarvok
