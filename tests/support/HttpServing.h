#pragma once

// The parts of Qt HTTP Server that changed with Qt 6.8, for the tests' and benchmarks' own
// hosts: a server listens through a QTcpServer bound to it (before, by itself), and a
// response's headers are set as a whole (before, one by one).

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QHttpHeaders>
#include <QTcpServer>
#endif

namespace zarvok::testing {

// The port `server` listens on at `address` (`port`, or a free one when 0); 0 if it cannot.
inline quint16 listen(QHttpServer& server, const QHostAddress& address, quint16 port = 0) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    auto* tcp = new QTcpServer(&server);
    if (!tcp->listen(address, port) || !server.bind(tcp)) {
        delete tcp;
        return 0;
    }
    return tcp->serverPort();
#else
    return server.listen(address, port);
#endif
}

// Adds a header line to `response`, keeping the lines it has (several Set-Cookie lines).
inline void addHeader(QHttpServerResponse& response, const QByteArray& name,
                      const QByteArray& value) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QHttpHeaders headers = response.headers();
    headers.append(name, value);
    response.setHeaders(std::move(headers));
#else
    response.addHeader(name, value);
#endif
}

}  // namespace zarvok::testing
