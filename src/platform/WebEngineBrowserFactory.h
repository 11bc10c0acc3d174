#pragma once

#include <QString>
#include <memory>

#include "Browser.h"

class QWebEngineProfile;

namespace zarvok {

// Owns one persistent profile per game pane, so two accounts never share a session. The
// factory must outlive every browser it created.
class WebEngineBrowserFactory : public BrowserFactory {
  public:
    // Profiles keep their data below `dataFolder` (the user's data folder when empty).
    explicit WebEngineBrowserFactory(const QString& dataFolder = {});
    ~WebEngineBrowserFactory() override;

    Browser* createBrowser(int pane, QWidget* parent) override;
    QWebEngineProfile* profile(int pane) const;

  private:
    QString base_;
    mutable std::unique_ptr<QWebEngineProfile> profiles_[2];
};

}  // namespace zarvok
