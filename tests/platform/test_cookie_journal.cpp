// A pane's record of its cookies, read back as a next start reads it.
#include <QTemporaryDir>
#include <QtTest>

#include "platform/browser/CookieJournal.h"

using namespace Qt::StringLiterals;
using namespace zarvok;

namespace {

QNetworkCookie cookie(const QByteArray& name, const QByteArray& value = "1") {
    QNetworkCookie made(name, value);
    made.setDomain(u"game.example"_s);
    made.setPath(u"/"_s);
    return made;
}

// "name=value" of each cookie, in the record's order.
QStringList named(const QList<QNetworkCookie>& cookies) {
    QStringList names;
    for (const QNetworkCookie& c : cookies)
        names.append(QString::fromUtf8(c.name() + '=' + c.value()));
    return names;
}

// Plays changes given as "set name value", "del name" and "closed", separated by ";".
void play(CookieJournal& journal, const QString& changes) {
    for (const QString& change : changes.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = change.split(u' ', Qt::SkipEmptyParts);
        if (words[0] == u"set")
            journal.cookieSet(cookie(words[1].toUtf8(), words[2].toUtf8()));
        else if (words[0] == u"del")
            journal.cookieDeleted(cookie(words[1].toUtf8()));
        else
            journal.markEndedByClose();
    }
}

qint64 sizeOf(const QString& path) {
    return QFileInfo(path).size();
}

}  // namespace

class TestCookieJournal : public QObject {
    Q_OBJECT
  private slots:
    void readsBackWhatWasRecorded_data();
    void readsBackWhatWasRecorded();
    void cookieComesBackExactly();
    void recordIsWrittenAfreshNowAndThen();
};

void TestCookieJournal::readsBackWhatWasRecorded_data() {
    QTest::addColumn<QString>("changes");
    QTest::addColumn<int>("cut");  // bytes cut off the end, as by a kill in the middle of a write
    QTest::addColumn<QStringList>("cookies");
    QTest::addColumn<bool>("endedByClose");
    QTest::newRow("set") << "set a 1; set b 2" << 0 << QStringList{"a=1", "b=2"} << false;
    QTest::newRow("set again replaces") << "set a 1; set a 2" << 0 << QStringList{"a=2"} << false;
    QTest::newRow("removal") << "set a 1; set b 2; del a" << 0 << QStringList{"b=2"} << false;
    QTest::newRow("removed, then set again")
        << "set a 1; del a; set a 3" << 0 << QStringList{"a=3"} << false;
    QTest::newRow("torn last record is left out")
        << "set a 1; set b 2" << 3 << QStringList{"a=1"} << false;
    QTest::newRow("torn removal is left out")
        << "set a 1; del a" << 1 << QStringList{"a=1"} << false;
    QTest::newRow("closed") << "set a 1; closed" << 0 << QStringList{"a=1"} << true;
    QTest::newRow("torn closed mark") << "set a 1; closed" << 1 << QStringList{"a=1"} << false;
}

void TestCookieJournal::readsBackWhatWasRecorded() {
    QFETCH(QString, changes);
    QFETCH(int, cut);
    QFETCH(QStringList, cookies);
    QFETCH(bool, endedByClose);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    {
        CookieJournal journal(path);
        QVERIFY(journal.start({}));
        play(journal, changes);
    }
    QFile file(path);
    QVERIFY(file.resize(sizeOf(path) - cut));

    const CookieJournal::Contents read = CookieJournal::read(path);
    QVERIFY(read.found);
    QCOMPARE(named(read.cookies), cookies);
    QCOMPARE(read.endedByClose, endedByClose);
}

// Everything that makes a cookie what it is: host or whole domain, path, expiry, Secure,
// HttpOnly, SameSite; a value with spaces and a session cookie too.
void TestCookieJournal::cookieComesBackExactly() {
    QNetworkCookie login("login", "a b;c%d");
    login.setDomain(u".game.example"_s);
    login.setPath(u"/play"_s);
    login.setExpirationDate(QDateTime(QDate(2027, 12, 13), QTime(18, 0, 1, 250), Qt::UTC));
    login.setSecure(true);
    login.setHttpOnly(true);
    login.setSameSitePolicy(QNetworkCookie::SameSite::Strict);
    QNetworkCookie session("session", "");
    session.setDomain(u"127.0.0.1"_s);
    session.setPath(u"/"_s);
    session.setSameSitePolicy(QNetworkCookie::SameSite::None);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    CookieJournal journal(path);
    QVERIFY(journal.start({}));
    journal.cookieSet(login);
    journal.cookieSet(session);

    const QList<QNetworkCookie> read = CookieJournal::read(path).cookies;
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QNetworkCookie& want = i == 0 ? login : session;
        QCOMPARE(read[i].name(), want.name());
        QCOMPARE(read[i].value(), want.value());
        QCOMPARE(read[i].domain(), want.domain());
        QCOMPARE(read[i].path(), want.path());
        QCOMPARE(read[i].isSessionCookie(), want.isSessionCookie());
        QCOMPARE(read[i].expirationDate(), want.expirationDate());
        QCOMPARE(read[i].isSecure(), want.isSecure());
        QCOMPARE(read[i].isHttpOnly(), want.isHttpOnly());
        QCOMPARE(read[i].sameSitePolicy(), want.sameSitePolicy());
    }
}

// A page that changes its cookies all the time never makes the record grow past a few times
// what it holds, and what it holds stays right through every fresh writing.
void TestCookieJournal::recordIsWrittenAfreshNowAndThen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cookies.record"_s);
    CookieJournal journal(path);
    QVERIFY(journal.start({cookie("kept")}));
    const qint64 oneLine = sizeOf(path);
    qint64 largest = 0;
    for (int i = 0; i < 5000; ++i) {
        journal.cookieSet(cookie("tick", QByteArray::number(i)));
        if (i % 3 == 0) journal.cookieDeleted(cookie("tick"));
        largest = std::max(largest, sizeOf(path));
    }
    QVERIFY2(largest < 400 * oneLine, qPrintable(u"grew to %1 bytes"_s.arg(largest)));
    QCOMPARE(named(CookieJournal::read(path).cookies), (QStringList{"kept=1", "tick=4999"}));
}

QTEST_MAIN(TestCookieJournal)
#include "test_cookie_journal.moc"
