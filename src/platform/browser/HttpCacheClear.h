#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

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
// engine has answered, or for a few seconds when it does not: then they go, the clear counts
// as not done, and the next one starts afresh.
class HttpCacheClear : public QObject {
    Q_OBJECT
  public:
    // Must go before `profile`.
    explicit HttpCacheClear(QWebEngineProfile* profile);
    ~HttpCacheClear() override;

    // Starts emptying the cache and returns at once; `done` runs once, on the user interface
    // thread, with whether the engine answered that the cache is empty. Asked again while a
    // clear runs, the cache is emptied once more after it.
    void start(std::function<void(bool cleared)> done);

    // Whether a clear is under way, its pages with it.
    bool clearing() const { return inspected_ != nullptr; }

    static constexpr int kAnswerLimitMs = 8000;  // "a few seconds", also on a busy machine

  protected:
    // The request that empties the cache, run in the tools page.
    virtual QString clearRequest() const;

  private:
    class ToolsPage;

    void inspectedLoaded();
    void toolsLoaded();
    void answered(int run);
    void gaveUp();
    void begin();

    QWebEngineProfile* profile_;
    std::unique_ptr<QWebEnginePage> inspected_;
    std::unique_ptr<ToolsPage> tools_;
    QTimer answerLimit_;
    int run_ = 0;                                     // the clear whose answer counts
    std::vector<std::function<void(bool)>> waiting_;  // for the clear under way
    std::vector<std::function<void(bool)>> again_;    // for one more clear after it
};

}  // namespace zarvok
