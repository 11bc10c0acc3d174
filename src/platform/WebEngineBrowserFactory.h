#pragma once

#include <QString>
#include <memory>

#include "Browser.h"
#include "PaneStorage.h"

class QWebEngineProfile;

namespace zarvok {

// Owns one persistent profile per game pane, so two accounts never share a session, kept in
// the first pair of pane storages no other running launcher holds. The factory must outlive
// every browser it created.
class WebEngineBrowserFactory : public BrowserFactory {
  public:
    // Profiles keep their data below `dataFolder` (the user's data folder when empty).
    explicit WebEngineBrowserFactory(const QString& dataFolder = {});
    ~WebEngineBrowserFactory() override;

    Browser* createBrowser(int pane, QWidget* parent) override;
    void clearHttpCache() override;
    QWebEngineProfile* profile(int pane) const;
    int storagePair() const { return storage_.number(); }

  private:
    PaneStoragePair storage_;  // first, so that it is released after the profiles
    mutable std::unique_ptr<QWebEngineProfile> profiles_[2];
};

}  // namespace zarvok
