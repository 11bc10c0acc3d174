#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

#include <functional>
#include "Browser.h"

#include "platform/PaneStorage.h"

class QWebEngineProfile;

namespace zarvok {

class HttpCacheClear;
class PaneBrowser;
class NetworkWatch;

// Owns one persistent profile per game pane, so two accounts never share a session, kept in
// the first pair of pane storages no other running launcher holds, each with its own record
// of cookies (cookies.record in the pane's folder, see CookieRestore). The factory must outlive
// every browser it created.
//
// Where the storages cannot be written (a read-only home, a data folder that is a file) the
// engine keeps the sessions in memory only; the factory tells which folder failed.
class WebEngineBrowserFactory : public BrowserFactory {
  public:
    // Profiles keep their data below `dataFolder` (the user's data folder when empty).
    explicit WebEngineBrowserFactory(const QString& dataFolder = {});
    ~WebEngineBrowserFactory() override;

    Browser* createBrowser(int pane, QWidget* parent) override;
    void clearHttpCache(std::function<void(bool cleared)> done) override;
    QString unkeptSessionFolder() const override { return unkeptFolder_; }
    void whenLoginRecordStepsAside(std::function<void(const QString& paneFolder)> told) override;
    QWebEngineProfile* profile(int pane) const;
    int storagePair() const { return storage_.number(); }
    // Tells the panes when the network comes back.
    NetworkWatch& networkWatch() { return *network_; }
    // What each pane's render process may hold before its page is started again; the
    // machine's share by default.
    void setRendererMemoryLimit(qint64 bytes);

  private:
    void recordSteppedAside(int pane) const;
    void tellOfStepAside() const;

    PaneStoragePair storage_;  // first, so that it is released after the profiles
    QString unkeptFolder_;
    std::function<void(const QString&)> told_;
    mutable QString steppedAsideFolder_;  // the pane folder whose record stepped aside first
    mutable bool toldOfStepAside_ = false;
    qint64 rendererMemoryLimit_ = 0;  // 0: the machine's share
    QList<QPointer<PaneBrowser>> browsers_;
    std::unique_ptr<NetworkWatch> network_;  // before the browsers, which it outlives
    mutable std::unique_ptr<QWebEngineProfile> profiles_[2];
    std::unique_ptr<HttpCacheClear> cacheClears_[2];  // after the profiles, so they go first
};

}  // namespace zarvok
