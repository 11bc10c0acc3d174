// A pane's record of its cookies, read back as a next start reads it: what a whole record
// says, which files are not trusted, and a record whose writes fail.
#include <sys/mount.h>
#include <unistd.h>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/browser/CookieRecordFile.h"

using namespace Qt::StringLiterals;
using namespace zarvok;
using Verdict = CookieRecordFile::Verdict;

namespace {

QNetworkCookie cookie(const QByteArray& name, const QByteArray& value = "1") {
    QNetworkCookie made(name, value);
    made.setDomain(u"game.example"_s);
    made.setPath(u"/"_s);
    return made;
}

// "name=value" of each cookie set, "-name" of each one removed, sorted.
QStringList named(const QHash<QByteArray, CookieRecordFile::Change>& changes) {
    QStringList names;
    for (const CookieRecordFile::Change& c : changes)
        names.append(QString::fromUtf8(c.removed ? '-' + c.cookie.name()
                                                 : c.cookie.name() + '=' + c.cookie.value()));
    names.sort();
    return names;
}

// Plays changes given as "set name value", "del name" and "closed", separated by ";".
void play(CookieRecordFile& record, const QString& changes) {
    for (const QString& change : changes.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = change.split(u' ', Qt::SkipEmptyParts);
        if (words[0] == u"set")
            record.cookieSet(cookie(words[1].toUtf8(), words[2].toUtf8()));
        else if (words[0] == u"del")
            record.cookieRemoved(cookie(words[1].toUtf8()));
        else
            record.markEndedByClose();
    }
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole record as the launcher writes it: changes before it began, then after.
QByteArray wholeRecord(const QString& dir) {
    const QString path = dir + u"/made.record"_s;
    CookieRecordFile record(path, {});
    record.cookieSet(cookie("kept"));
    record.cookieSet(cookie("login", "old"));
    if (!record.begin()) return {};
    play(record, u"set login new; del kept"_s);
    return readFile(path);
}

}  // namespace

class TestCookieRecordFile : public QObject {
    Q_OBJECT
  private slots:
    void readsBackWhatWasRecorded_data();
    void readsBackWhatWasRecorded();
    void earlierChangesAreCarried();
    void cookieComesBackExactly();
    void unsoundRecordsAreNotTrusted_data();
    void unsoundRecordsAreNotTrusted();
    void freshCopyIsReadWhileTheRecordIsAway();
    void recordIsWrittenAfreshNowAndThen();
    void failingWritesMakeTheRecordStepAside_data();
    void failingWritesMakeTheRecordStepAside();
};

void TestCookieRecordFile::readsBackWhatWasRecorded_data() {
    QTest::addColumn<QString>("before");   // changes before the record begins
    QTest::addColumn<QString>("changes");  // after it began
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<bool>("endedByClose");
    QTest::newRow("nothing changed") << ""
                                     << "" << QStringList{} << false;
    QTest::newRow("before it began") << "set a 1; del b"
                                     << "" << QStringList{"-b", "a=1"} << false;
    QTest::newRow("set again replaces") << "set a 1"
                                        << "set a 2" << QStringList{"a=2"} << false;
    QTest::newRow("removal") << "set a 1; set b 2"
                             << "del a" << QStringList{"-a", "b=2"} << false;
    QTest::newRow("removed, then set again") << "set a 1"
                                             << "del a; set a 3" << QStringList{"a=3"} << false;
    QTest::newRow("closed") << "set a 1"
                            << "closed" << QStringList{"a=1"} << true;
    QTest::newRow("changes after closed") << ""
                                          << "closed; set a 1" << QStringList{"a=1"} << false;
}

void TestCookieRecordFile::readsBackWhatWasRecorded() {
    QFETCH(QString, before);
    QFETCH(QString, changes);
    QFETCH(QStringList, read);
    QFETCH(bool, endedByClose);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    {
        CookieRecordFile record(path, {});
        play(record, before);
        QVERIFY(!QFile::exists(path));  // nothing is written before the record begins
        QVERIFY(record.begin());
        play(record, changes);
    }
    const CookieRecordFile::Reading reading = CookieRecordFile::read(path);
    QCOMPARE(reading.verdict, Verdict::Sound);
    QCOMPARE(named(reading.contents.changes), read);
    QCOMPARE(reading.contents.endedByClose, endedByClose);
}

// The changes of an earlier record are kept in the new one, unless this run changed the cookie.
void TestCookieRecordFile::earlierChangesAreCarried() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    {
        CookieRecordFile earlier(path, {});
        QVERIFY(earlier.begin());
        play(earlier, u"set login old; set a 1; del b"_s);
    }
    CookieRecordFile record(path, {});
    record.cookieSet(cookie("login", "new"));
    record.carry(CookieRecordFile::read(path).contents);
    QVERIFY(record.begin());
    QCOMPARE(named(CookieRecordFile::read(path).contents.changes),
             (QStringList{"-b", "a=1", "login=new"}));
}

// Everything that makes a cookie what it is: host or whole domain, path, expiry, Secure,
// HttpOnly, SameSite; a value with spaces and a session cookie too.
void TestCookieRecordFile::cookieComesBackExactly() {
    QNetworkCookie login("login", "a b;c%d\n");
    login.setDomain(u".game.example"_s);
    login.setPath(u"/play"_s);
    login.setExpirationDate(QDateTime(QDate(2027, 12, 13), QTime(18, 0, 1, 250), QTimeZone::utc()));
    login.setSecure(true);
    login.setHttpOnly(true);
    login.setSameSitePolicy(QNetworkCookie::SameSite::Strict);
    QNetworkCookie session("session", "");
    session.setDomain(u"127.0.0.1"_s);
    session.setPath(u"/"_s);
    session.setSameSitePolicy(QNetworkCookie::SameSite::None);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    CookieRecordFile record(path, {});
    record.cookieSet(login);
    QVERIFY(record.begin());
    record.cookieSet(session);

    const auto read = CookieRecordFile::read(path).contents.changes;
    QCOMPARE(read.size(), 2);
    for (const QNetworkCookie& want : {login, session}) {
        const QNetworkCookie got = read.value(CookieRecordFile::identity(want)).cookie;
        QCOMPARE(got.name(), want.name());
        QCOMPARE(got.value(), want.value());
        QCOMPARE(got.domain(), want.domain());
        QCOMPARE(got.path(), want.path());
        QCOMPARE(got.isSessionCookie(), want.isSessionCookie());
        QCOMPARE(got.expirationDate(), want.expirationDate());
        QCOMPARE(got.isSecure(), want.isSecure());
        QCOMPARE(got.isHttpOnly(), want.isHttpOnly());
        QCOMPARE(got.sameSitePolicy(), want.sameSitePolicy());
    }
}

// Whatever is not a whole record of this format is not trusted, whatever lines it holds.
void TestCookieRecordFile::unsoundRecordsAreNotTrusted_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("whole") << "whole" << Verdict::Sound;
    QTest::newRow("missing") << "missing" << Verdict::Missing;
    QTest::newRow("empty file") << "empty" << Verdict::Unsound;
    QTest::newRow("last line cut short") << "cut" << Verdict::Unsound;
    QTest::newRow("fresh part cut short") << "fresh cut" << Verdict::Unsound;
    QTest::newRow("a garbled line") << "garbled" << Verdict::Unsound;
    QTest::newRow("earlier format, without its first line") << "earlier" << Verdict::Unsound;
    QTest::newRow("random bytes") << "random" << Verdict::Unsound;
    QTest::newRow("one line of 200 KB") << "long line" << Verdict::Unsound;
    QTest::newRow("too large, of whole lines") << "large" << Verdict::Unsound;
    QTest::newRow("a folder") << "folder" << Verdict::Unsound;
}

void TestCookieRecordFile::unsoundRecordsAreNotTrusted() {
    QFETCH(QString, kind);
    QFETCH(Verdict, verdict);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    const QByteArray whole = wholeRecord(dir.path());
    QVERIFY(whole.startsWith("zarvok-cookie-record 2 2\n"));
    const QByteArray header = whole.left(whole.indexOf('\n') + 1);
    const QByteArray removal = "del login game.example /\n";
    if (kind == u"whole") writeFile(path, whole);
    if (kind == u"empty") writeFile(path, {});
    if (kind == u"cut") writeFile(path, whole.chopped(1));
    if (kind == u"fresh cut") writeFile(path, whole.left(whole.indexOf('\n', header.size()) + 1));
    if (kind == u"garbled") writeFile(path, whole + "set login\n" + removal);
    if (kind == u"earlier") writeFile(path, whole.mid(header.size()));
    if (kind == u"random") {
        QByteArray bytes(64 * 1024, '\0');
        QRandomGenerator(42).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        writeFile(path, bytes);
    }
    if (kind == u"long line") writeFile(path, header + QByteArray(200 * 1024, 'x') + '\n');
    if (kind == u"large") {
        // A record of its own format that would remove the login, past any honest size.
        writeFile(path,
                  header.left(header.lastIndexOf(' ') + 1) + "0\n" +
                      removal.repeated(int(CookieRecordFile::kMaxBytes / removal.size()) + 1));
    }
    if (kind == u"folder") QVERIFY(QDir(dir.path()).mkpath(u"cookies.record/inside"_s));

    const CookieRecordFile::Reading read = CookieRecordFile::read(path);
    QCOMPARE(read.verdict, verdict);
    if (verdict == Verdict::Sound)
        QCOMPARE(named(read.contents.changes), (QStringList{"-kept", "login=new"}));
    else
        QVERIFY(read.contents.changes.isEmpty());
}

// Where a file cannot be renamed over another (Windows), the record is away for a moment
// while its fresh copy is whole; a fresh copy cut short is not trusted.
void TestCookieRecordFile::freshCopyIsReadWhileTheRecordIsAway() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    const QByteArray whole = wholeRecord(dir.path());
    writeFile(path + u".new"_s, whole);
    QCOMPARE(CookieRecordFile::read(path).verdict, Verdict::Sound);
    writeFile(path + u".new"_s, whole.left(whole.indexOf('\n') + 1));
    QCOMPARE(CookieRecordFile::read(path).verdict, Verdict::Unsound);
    writeFile(path, whole);  // the record itself counts while it is there
    QCOMPARE(CookieRecordFile::read(path).verdict, Verdict::Sound);
}

// A page that changes its cookies all the time never makes the record grow past a few times
// what it holds, and what it holds stays right through every fresh writing.
void TestCookieRecordFile::recordIsWrittenAfreshNowAndThen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    CookieRecordFile record(path, {});
    record.cookieSet(cookie("kept"));
    QVERIFY(record.begin());
    const qint64 oneLine = QFileInfo(path).size();
    qint64 largest = 0;
    for (int i = 0; i < 5000; ++i) {
        record.cookieSet(cookie("tick", QByteArray::number(i)));
        if (i % 3 == 0) record.cookieRemoved(cookie("tick"));
        largest = std::max(largest, QFileInfo(path).size());
    }
    QVERIFY2(largest < 400 * oneLine, qPrintable(u"grew to %1 bytes"_s.arg(largest)));
    const CookieRecordFile::Reading read = CookieRecordFile::read(path);
    QCOMPARE(read.verdict, Verdict::Sound);
    QCOMPARE(named(read.contents.changes), (QStringList{"kept=1", "tick=4999"}));
}

// A write that fails (a full disk, a folder where the record goes) makes the record step
// aside at once: it says so once, leaves nothing a next start would trust, and writes nothing
// more for the rest of the run, even once there is room again.
void TestCookieRecordFile::failingWritesMakeTheRecordStepAside_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("disk full") << "full";
    QTest::newRow("a folder with files in the record's place") << "folder";
}

void TestCookieRecordFile::failingWritesMakeTheRecordStepAside() {
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"data"_s);
    QVERIFY(QDir().mkpath(folder));
    const bool full = fault == u"full";
    if (full) {
        if (::geteuid() != 0) QSKIP("a small disk of the test's own needs root");
        QVERIFY(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k") ==
                0);
    }
    auto unmount = qScopeGuard([&] {
        if (full) ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    });
    const QString path = folder + u"/cookies.record"_s;
    if (fault == u"folder") QVERIFY(QDir().mkpath(path + u"/inside"_s));

    int told = 0;
    CookieRecordFile record(path, [&] { ++told; });
    record.cookieSet(cookie("login", "old"));
    const bool begun = record.begin();
    QCOMPARE(begun, fault != u"folder");
    if (full) {
        QFile filler(folder + u"/filler"_s);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        // The record's last page may still take a few lines.
        for (int i = 0; i < 300 && told == 0; ++i)
            record.cookieSet(cookie("login", "new" + QByteArray::number(i)));
        QFile::remove(folder + u"/filler"_s);
    }
    QCOMPARE(told, 1);
    QVERIFY(record.hasSteppedAside());
    record.cookieSet(cookie("login", "newer"));
    record.markEndedByClose();
    QCOMPARE(told, 1);
    QVERIFY(CookieRecordFile::read(path).verdict != Verdict::Sound);
    QVERIFY(!QFileInfo(path).isFile() || QFileInfo(path).size() == 0);
    QVERIFY(!QFileInfo::exists(path + u".new"_s));
}

QTEST_MAIN(TestCookieRecordFile)
#include "test_cookie_record_file.moc"
