#pragma once

#include <QPointer>
#include <QWebEngineView>

#include "Browser.h"

class QWebEngineProfile;

namespace zarvok {

class PageRecovery;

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

  private:
    // Gives the view a new page on the pane's profile in place of the current one.
    void installFreshPage();

    QWebEngineProfile* profile_;
    PageRecovery* recovery_;
    QPointer<QWebEnginePage> page_;  // the page this view made and owns
};

}  // namespace zarvok
