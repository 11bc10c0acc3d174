/*
 * Serves the demo page or the game scene, with Phaser, on a free loopback port. It adds scripts
 * that report the load moment and, for the demo, frames per second. start reads every file,
 * patches the pages and adds routes; each report gets a time stamp. page_ chooses which page
 * answers each request, and reset clears the data between runs.
 */
#include "PageServer.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>
#include <cstdio>

#include "Common.h"
#include "HttpServing.h"

using namespace Qt::StringLiterals;

namespace zarvok::bench {

namespace {

// An empty result means failure, so an empty file fails the same way as a missing one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench-startup: cannot read %s\n", qPrintable(path));
        return {};
    }
    return file.readAll();
}

void insertBeforeBodyEnd(QByteArray& page, const QByteArray& script) {
    const qsizetype end = page.lastIndexOf("</body>");
    page.insert(end < 0 ? page.size() : end, script);
}

// The page's load event, told to this server: the same moment in every browser.
const QByteArray kTellLoad =
    "<script>addEventListener('load',function(){fetch('/bench/loaded',{cache:'no-store'})"
    ".catch(function(){});});</script>\n";

// The demo page's frames, counted as the game scene counts its own.
const QByteArray kTellDemoFrames =
    "<script>(function(){var p=Math.random().toString(36).slice(2,10),f=0,g=false;"
    "try{var c=document.createElement('canvas');g=!!(c.getContext('webgl2')||"
    "c.getContext('webgl'));}catch(e){}"
    "(function r(){f++;requestAnimationFrame(r);})();"
    "setInterval(function(){fetch('/bench/fps?page='+p+'&frames='+f+'&renderer=page&webgl='+"
    "(g?1:0)+'&height='+innerHeight,{cache:'no-store'}).catch(function(){});f=0;},1000);"
    "})();</script>\n";

}  // namespace

std::unique_ptr<PageServer> PageServer::start() {
    std::unique_ptr<PageServer> server(new PageServer);
    server->demo_ = readFile(QStringLiteral(ZARVOK_LAUNCHER_DIR "/demo/play/play.html"));
    server->game_ = readFile(QStringLiteral(ZARVOK_BENCH_GAME_DIR "/game.html"));
    server->phaser_ =
        readFile(QStringLiteral(ZARVOK_BENCH_GAME_DIR "/node_modules/phaser/dist/phaser.min.js"));
    // readFile has already printed why; only a missing Phaser gets a hint for setting it up.
    if (server->demo_.isEmpty() || server->game_.isEmpty()) return nullptr;
    if (server->phaser_.isEmpty()) {
        std::fprintf(stderr, "bench-startup: the game scene needs Phaser: scripts/setup bench\n");
        return nullptr;
    }
    // Only the demo gets the frame counter; the game scene reports its own frames on /bench/fps.
    insertBeforeBodyEnd(server->demo_, kTellLoad + kTellDemoFrames);
    insertBeforeBodyEnd(server->game_, kTellLoad);
    PageServer* self = server.get();
    // Routes keep a raw `self`; server_ is a member, so no route outlives the PageServer.
    self->server_.route("/play/play.html", [self] {
        // page_ is read on each request, so changing it affects the next load, not pages already
        // served.
        return QHttpServerResponse("text/html",
                                   self->page_ == Page::Game ? self->game_ : self->demo_);
    });
    self->server_.route("/play/phaser.min.js",
                        [self] { return QHttpServerResponse("text/javascript", self->phaser_); });
    self->server_.route("/bench/loaded", [self] {
        self->loads_.push_back(nowNs());
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
    });
    self->server_.route("/bench/fps", [self](const QHttpServerRequest& request) {
        const QUrlQuery query(request.url());
        self->reports_.push_back(
            {nowNs(), query.queryItemValue(u"page"_s), query.queryItemValue(u"frames"_s).toInt(),
             query.queryItemValue(u"height"_s).toInt(), query.queryItemValue(u"webgl"_s) == u"1"_s,
             query.queryItemValue(u"renderer"_s)});
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
    });
    // No port is given, so any free one is taken; 0 means none could be had.
    self->port_ = zarvok::testing::listen(self->server_, QHostAddress::LocalHost);
    if (self->port_ == 0) {
        std::fprintf(stderr, "bench-startup: no loopback port to serve the page on\n");
        return nullptr;
    }
    return server;
}

QString PageServer::host() const {
    return u"127.0.0.1:%1"_s.arg(port_);
}

QString PageServer::pageUrl() const {
    return u"http://%1/play/play.html"_s.arg(host());
}

// Clears what was recorded but keeps the server, its routes and page_.
void PageServer::reset() {
    loads_.clear();
    reports_.clear();
}

}  // namespace zarvok::bench
