#pragma once

#include <QObject>

class QScreen;

namespace zarvok {

// The X11 notification area of the embedding kind: the window that owns the screen's
// _NET_SYSTEM_TRAY_S<n> selection, as Qt's X11 plugin tracks it. The plugin reports a tray
// window that ends (its process gone) and a new one that takes the selection.
class XEmbedTray : public QObject {
    Q_OBJECT
  public:
    explicit XEmbedTray(QObject* parent = nullptr);

    // A tray window owns the selection (the plugin keeps it, asking the X server once).
    bool present() const;

  signals:
    void gone();

  private slots:
    void trayWindowChanged(QScreen* screen);  // the plugin's signal, connected by name
};

}  // namespace zarvok
