#pragma once

#include <QWebEngineView>

#include "Browser.h"

class QWebEngineProfile;

namespace zarvok {

// A game pane's browser: a QWebEngineView on the pane's own profile.
class WebEngineBrowser : public QWebEngineView, public Browser {
    Q_OBJECT
  public:
    WebEngineBrowser(QWebEngineProfile* profile, QWidget* parent);

    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override;
    void setPageZoom(double factor, std::function<void(bool applied)> done) override;

  protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
    void hideEvent(QHideEvent* event) override;
};

}  // namespace zarvok
