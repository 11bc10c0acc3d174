#pragma once

#include <QObject>

class QThread;

namespace zarvok {

// Tells when the system reports the network back (a cable plugged in, Wi-Fi joined), where the
// host has a way to tell (Qt's network information: NetworkManager, GLib's monitor). Asking
// the host may wait on another process (NetworkManager over the system bus), so it is asked
// from a thread of its own, never from the user interface thread; where no way exists, the
// watch stays silent.
class NetworkWatch : public QObject {
    Q_OBJECT
  public:
    NetworkWatch();
    ~NetworkWatch() override;

    // Starts watching, once; returns at once.
    void start();

  signals:
    // The network came back: from disconnected or unknown to a local, site or full
    // connection.
    void networkBack();

  private:
    QThread* thread_ = nullptr;
};

}  // namespace zarvok
