#pragma once

#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <memory>

class QWebEngineProfile;
class QWebEngineView;

namespace zarvok::bench {

// The bare program the launcher is measured against: the same job done with nothing but the
// engine. A window of the main window's size with a view at pane 1's place and size and a
// second one, of pane 2's size, on a hidden tab, as the launcher keeps pane 2; each view on
// a persistent profile of its own (two accounts), stored in a temporary folder. The engine's
// work and memory grow with a page's area, so the views match the panes'. Both games run
// all the time, as the launcher's do: the view on the hidden tab stays shown behind the one
// in front, and a hidden window leaves its pages visible to the engine.
class BareProgram {
  public:
    explicit BareProgram(const QUrl& page);
    ~BareProgram();

    QWidget& window() { return *window_; }
    QWebEngineView* view(int number) const { return number == 1 ? view1_ : view2_; }
    // Brings the view of `number` in front, the other one on the hidden tab.
    void showTab(int number);
    // Hides the window (the launcher's tray and floating mode) with both games running.
    void hideWindow();

  private:
    QTemporaryDir folder_;
    std::unique_ptr<QWebEngineProfile> profile1_, profile2_;
    // Made last and so ended first: the pages go before their profiles.
    std::unique_ptr<QWidget> window_;
    QWebEngineView *view1_ = nullptr, *view2_ = nullptr;
};

}  // namespace zarvok::bench
