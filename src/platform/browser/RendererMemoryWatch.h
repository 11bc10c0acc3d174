#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWebEngineView;

namespace zarvok {

// Watches the memory of the render process that runs a pane's page, every few seconds, and
// calls `runaway` once it holds more than the limit, so that the page can be started again
// before the desktop suffers. A page that ignores the answers to its own requests makes the
// engine keep every answer for as long as the page lives, until the machine has no memory
// left.
class RendererMemoryWatch : public QObject {
    Q_OBJECT
  public:
    RendererMemoryWatch(QWebEngineView* view, std::function<void()> runaway);

    // What a render process may hold: a share of the machine's memory that leaves the desktop
    // and the other pane room, never more than a few GB; the limit of a machine the host does
    // not tell about is the most.
    static qint64 limitFor(qint64 machineBytes);
    static qint64 defaultLimit();

    void setLimit(qint64 bytes) { limit_ = bytes; }
    qint64 limit() const { return limit_; }

    static constexpr int kEveryMs = 3000;
    static constexpr qint64 kMostBytes = 3LL << 30;     // "a few GB"
    static constexpr qint64 kLeastBytes = 512LL << 20;  // a real game's page fits
    static constexpr int kShareOfMachine = 4;           // a quarter

  private:
    void look();

    QWebEngineView* view_;
    std::function<void()> runaway_;
    QTimer timer_;
    qint64 limit_;
};

}  // namespace zarvok
