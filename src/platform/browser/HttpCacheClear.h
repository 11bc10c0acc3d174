#pragma once

#include <QObject>
#include <memory>

class QWebEngineProfile;
class QWebEnginePage;

namespace zarvok {

// Empties a profile's HTTP cache as the engine's developer tools do ("clear browser cache"):
// the cache goes and the profile's network part stays, so running pages keep their
// connections and cookies and never notice. (The profile's own cache clear starts the network
// part anew, and every page loses its connection to it.)
//
// The developer tools' protocol is spoken in-process, through a tools page attached to a blank
// page of the profile; neither runs the tools' own program. Both pages exist only until the
// engine has answered.
class HttpCacheClear : public QObject {
    Q_OBJECT
  public:
    // Must go before `profile`.
    explicit HttpCacheClear(QWebEngineProfile* profile);
    ~HttpCacheClear() override;

    // Starts emptying the cache and returns at once.
    void start();

  private:
    class ToolsPage;

    void inspectedLoaded();
    void toolsLoaded();
    void answered();

    QWebEngineProfile* profile_;
    std::unique_ptr<QWebEnginePage> inspected_;
    std::unique_ptr<ToolsPage> tools_;
    bool again_ = false;  // asked again while the cache was being emptied
};

}  // namespace zarvok
