#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace zarvok {

// Holds a window's redraws for a moment, then redraws it once with all that changed
// meanwhile. A window that shows web pages is composed whole on every redraw, on the user
// interface thread; where the drawing is done in software that takes longer than a frame.
// A step sent to a page (a zoom) would otherwise wait behind the redraw of the control that
// sent it, and the page's new frame would need a second one.
class RedrawHold : public QObject {
    Q_OBJECT
  public:
    // Holds `window`'s redraws for `ms` from now, unless a hold already runs.
    static void hold(QWidget* window, int ms);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit RedrawHold(QWidget* window);
    void release();

    QWidget* window_;
    QTimer timer_;
    bool held_ = false;  // a redraw was asked for meanwhile
};

}  // namespace zarvok
