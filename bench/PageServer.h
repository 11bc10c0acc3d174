#pragma once

#include <QHttpServer>
#include <QString>
#include <memory>
#include <vector>

namespace zarvok::bench {

// The play page as the bench serves it on a free loopback port of its own (not the
// launcher.ini default, where a launcher started by something else may be asking), to every
// browser alike: either the demo page or the game scene (bench/game: Phaser, 1500 sprites).
// Each page tells this server when it has loaded and, every second, how many frames it drew,
// which renderer it draws with and whether its browser offers WebGL.
class PageServer {
  public:
    enum class Page { Demo, Game };

    struct FrameReport {
        qint64 at = 0;   // clock reading (nowNs) when it came
        QString page;    // the page's own random name
        int frames = 0;  // in the second before
        int height = 0;  // the page's inner height: tells the panes apart
        bool webgl = false;
        QString renderer;  // "webgl" or "canvas" for the game, "page" for the demo
    };

    // Null, with the reason printed, where a page cannot be read or no port is free.
    static std::unique_ptr<PageServer> start();

    // host:port, as launcher.ini names it, and the play page's address.
    QString host() const;
    QString pageUrl() const;

    void serve(Page page) { page_ = page; }
    // Forgets the loads and reports so far.
    void reset();
    const std::vector<qint64>& loads() const { return loads_; }
    const std::vector<FrameReport>& reports() const { return reports_; }

  private:
    PageServer() = default;
    QHttpServer server_;
    QByteArray demo_, game_, phaser_;
    Page page_ = Page::Demo;
    quint16 port_ = 0;
    std::vector<qint64> loads_;
    std::vector<FrameReport> reports_;
};

}  // namespace zarvok::bench
