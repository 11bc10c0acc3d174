// What a pane's record of cookies costs the user interface thread: the time each cookie change
// takes to be recorded (one line appended with one write; now and then the record written
// afresh), over changes as a game makes them, on a record that already holds some changes; and
// the time a start takes to read a record of many lines.
//   build/bench/bench-cookie-record [changes] [cookies held] [lines read]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/browser/CookieRecordFile.h"

using namespace zarvok;

namespace {

QNetworkCookie gameCookie(const QByteArray& name, const QByteArray& value) {
    QNetworkCookie cookie(name, value);
    cookie.setDomain(QStringLiteral("game.example"));
    cookie.setPath(QStringLiteral("/"));
    cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addYears(1));
    return cookie;
}

// A whole record of `lines` changes, as a run that never let go of any would leave it: the
// fresh part and then appended lines, a cookie set and removed in turn, over a few thousand
// cookies.
void writeLongRecord(const QString& path, int lines) {
    QByteArray body;
    for (int i = 0; i < lines; ++i) {
        const QByteArray name = "c" + QByteArray::number(i % 3000);
        if (i % 2 == 1)
            body += "del " + name + " g.example /\n";
        else
            body +=
                "set " + name + ' ' + QByteArray::number(i) + " g.example / 1893456000000 h lax\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("zarvok-cookie-record 2 1000\n" + body);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int held = argc > 2 ? std::max(0, atoi(argv[2])) : 20;
    const int readLines = argc > 3 ? std::max(1, atoi(argv[3])) : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cookies.record"));

    CookieRecordFile record(path, [] { std::fprintf(stderr, "the record stepped aside\n"); });
    for (int i = 0; i < held; ++i)
        record.cookieSet(gameCookie("held" + QByteArray::number(i), QByteArray(40, 'x')));
    if (!record.begin()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    std::vector<qint64> ns;
    ns.reserve(size_t(changes));
    QElapsedTimer timer;
    for (int i = 0; i < changes; ++i) {
        const QNetworkCookie cookie = gameCookie("session", QByteArray::number(i).repeated(8));
        timer.start();
        if (i % 4 == 3)
            record.cookieRemoved(cookie);
        else
            record.cookieSet(cookie);
        ns.push_back(timer.nsecsElapsed());
    }
    std::sort(ns.begin(), ns.end());
    qint64 total = 0;
    for (qint64 n : ns) total += n;
    std::printf("cookie changes recorded: %d, on a record holding %d changes\n", changes, held);
    std::printf(
        "per change on the interface thread: mean %.1f us, median %.1f us, 99th %.1f us, "
        "longest %.1f us (a fresh writing of the record)\n",
        total / 1000.0 / changes, ns[ns.size() / 2] / 1000.0, ns[ns.size() * 99 / 100] / 1000.0,
        ns.back() / 1000.0);
    std::printf("record size at the end: %lld bytes\n", QFileInfo(path).size());

    // The start reads the record once, on the interface thread.
    const QString longPath = dir.filePath(QStringLiteral("long.record"));
    writeLongRecord(longPath, readLines);
    std::vector<qint64> reads;
    CookieRecordFile::Reading reading;
    for (int round = 0; round < 5; ++round) {
        timer.start();
        reading = CookieRecordFile::read(longPath);
        reads.push_back(timer.nsecsElapsed());
    }
    std::sort(reads.begin(), reads.end());
    std::printf(
        "reading a record of %d lines (%lld bytes, %lld cookies changed): median %.2f ms, "
        "longest %.2f ms over 5 reads%s\n",
        readLines, QFileInfo(longPath).size(),
        static_cast<long long>(reading.contents.changes.size()), reads[2] / 1e6, reads.back() / 1e6,
        reading.verdict == CookieRecordFile::Verdict::Sound
            ? ""
            : " (past the size a start reads: not read at all)");
    return 0;
}
