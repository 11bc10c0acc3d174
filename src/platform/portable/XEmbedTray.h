#pragma once

#include <QObject>
#include <QTimer>

namespace zarvok {

// The X11 notification area of the embedding kind: the window that owns the screen's
// _NET_SYSTEM_TRAY_S<n> selection. Asked of the X server once when made, then looked at every
// half second without waiting for the answer: a tray window that ends (its process gone) with
// none taking its place is a loss; a tray that replaces another takes the icon over by itself.
class XEmbedTray : public QObject {
    Q_OBJECT
  public:
    explicit XEmbedTray(QObject* parent = nullptr);
    ~XEmbedTray() override;

    // A tray window owns the selection, as last seen.
    bool present() const { return present_; }

  signals:
    void gone();

  private:
    void look();

    bool present_ = false;
    unsigned atom_ = 0;     // the selection's name on the server
    unsigned pending_ = 0;  // the question asked at the last look, answered by the next
    bool asking_ = false;
    QTimer looks_;
};

}  // namespace zarvok
