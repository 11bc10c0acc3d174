#pragma once

#include <xcb/xcb.h>

#include <QObject>
#include <QRect>
#include <vector>

class QSocketNotifier;

namespace zarvok::bench {

// Watches the X server for top-level windows being mapped, on a connection of its own: every
// measured program's windows are seen the same way, at the moment the server tells of them.
// Pop-ups and menus (override-redirect windows) are not counted.
class MapWatch : public QObject {
  public:
    MapWatch();
    ~MapWatch() override;
    bool ok() const { return connection_ != nullptr; }

    struct Mapped {
        qint64 at = 0;  // clock reading (nowNs) when the bench read the server's notice
        xcb_window_t window = 0;
    };
    // Forgets what was seen so far.
    void reset() { mapped_.clear(); }
    const std::vector<Mapped>& mapped() const { return mapped_; }
    // Where a mapped top-level window lies on the screen.
    QRect place(xcb_window_t window) const;

  private:
    void read();
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    QSocketNotifier* notifier_ = nullptr;
    std::vector<Mapped> mapped_;
};

}  // namespace zarvok::bench
