// What a pane's record of cookies costs the user interface thread: the time each cookie change
// takes to be recorded (one line appended with one write; now and then the record written
// afresh), over changes as a game makes them, on a record that already holds some cookies.
//   build/bench/bench-cookie-record [changes] [cookies held]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/browser/CookieJournal.h"

using namespace zarvok;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int held = argc > 2 ? std::max(0, atoi(argv[2])) : 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cookies.record"));

    QList<QNetworkCookie> cookies;
    for (int i = 0; i < held; ++i) {
        QNetworkCookie cookie("held" + QByteArray::number(i), QByteArray(40, 'x'));
        cookie.setDomain(QStringLiteral("game.example"));
        cookie.setPath(QStringLiteral("/"));
        cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addYears(1));
        cookies.append(cookie);
    }
    CookieJournal journal(path);
    if (!journal.start(cookies)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    std::vector<qint64> ns;
    ns.reserve(size_t(changes));
    QElapsedTimer timer;
    for (int i = 0; i < changes; ++i) {
        QNetworkCookie cookie("session", QByteArray::number(i).repeated(8));
        cookie.setDomain(QStringLiteral("game.example"));
        cookie.setPath(QStringLiteral("/"));
        timer.start();
        if (i % 4 == 3)
            journal.cookieDeleted(cookie);
        else
            journal.cookieSet(cookie);
        ns.push_back(timer.nsecsElapsed());
    }
    std::sort(ns.begin(), ns.end());
    qint64 total = 0;
    for (qint64 n : ns) total += n;
    std::printf("cookie changes recorded: %d, on a record holding %d cookies\n", changes, held);
    std::printf(
        "per change on the interface thread: mean %.1f us, median %.1f us, 99th %.1f us, "
        "longest %.1f us (a fresh writing of the record)\n",
        total / 1000.0 / changes, ns[ns.size() / 2] / 1000.0, ns[ns.size() * 99 / 100] / 1000.0,
        ns.back() / 1000.0);
    std::printf("record size at the end: %lld bytes\n", QFileInfo(path).size());
    return 0;
}
