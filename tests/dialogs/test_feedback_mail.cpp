// The feedback mail as it goes over the wire: headers that a typed subject cannot extend,
// encoded non-ASCII subjects, the body with its line breaks.
#include <QTest>
#include <QTimeZone>

#include "DialogTestSupport.h"
#include "MailParsing.h"
#include "dialogs/FeedbackMail.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

// Each test builds a mail with composeFeedbackMail at the fixed date_ and checks it in two ways:
// as parsed by readMail, and as raw bytes.
class TestFeedbackMail : public QObject {
    Q_OBJECT
  private slots:
    void subjectIsOneHeaderAsTyped_data();
    void subjectIsOneHeaderAsTyped();
    void bodyKeepsItsLinesAsCrLf_data();
    void bodyKeepsItsLinesAsCrLf();
    void addressesAndDateComeFromTheAccountAndTheClock();

  private:
    // A fixed moment with an offset of 8 * 3600 seconds east of UTC, so the Date header can be
    // parsed back and compared to it exactly.
    const QDateTime date_{QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone(8 * 3600)};
};

// In each row, "read" is the typed subject with every line break or control character turned into
// one space. Rows with plain false cannot go out verbatim because of non-ASCII text, length or
// encoded-looking text. For example, longAscii is 9 * 14 = 126 characters, and "Subject: " plus
// 126 is well over the 78-character line limit, so it has to be encoded and folded.
void TestFeedbackMail::subjectIsOneHeaderAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");  // what a mail reader shows
    QTest::addColumn<bool>("plain");    // written into the header as it is, not encoded

    // 120 CJK characters, far more than fit on one header line once encoded, so folding has to
    // rejoin to exactly this text.
    const QString longChinese = u"反馈"_s.repeated(60);
    const QString longAscii = u"feedback "_s.repeated(14);
    QTest::newRow("ascii") << "Hello there"
                           << "Hello there" << true;
    QTest::newRow("empty") << ""
                           << "" << true;
    QTest::newRow("initial") << "意见反馈"
                             << "意见反馈" << false;
    // The CR LF pair becomes a single space, so the typed "Bcc:" stays text inside the subject and
    // never starts a header.
    QTest::newRow("CR LF and a header") << "Hi\r\nBcc: x@y"
                                        << "Hi Bcc: x@y" << true;
    // LF, lone CR and each CR LF count as one break each: the two CR LF pairs before "Bcc" give
    // the two spaces in "c  Bcc".
    QTest::newRow("LF, CR and a blank line") << "a\nb\rc\r\n\r\nBcc: x@y"
                                             << "a b c  Bcc: x@y" << true;
    // The literal is split so that the hex escape \x01 does not take the following "c" as another
    // hex digit.
    QTest::newRow("tab and other controls") << "a\tb\x01"
                                               "c"
                                            << "a b c" << true;
    // U+2028 and U+0085 are line breaks too and become one space each.
    QTest::newRow("unicode line separators") << u"a\u2028b\u0085c"_s << "a b c" << true;
    QTest::newRow("long chinese") << longChinese << longChinese << false;
    QTest::newRow("long ascii") << longAscii << longAscii << false;
    // Text shaped like an encoded word must read back as typed, so it cannot be written plainly,
    // where a reader would decode it instead.
    QTest::newRow("looks encoded") << "=?UTF-8?B?QmNjOiB4QHk=?="
                                   << "=?UTF-8?B?QmNjOiB4QHk=?=" << false;
    // Each emoji is a UTF-16 surrogate pair, so encoding and folding must keep each pair whole for
    // the subject to read back equal.
    QTest::newRow("outside the BMP") << u"好👍"_s.repeated(20) << u"好👍"_s.repeated(20) << false;
}

void TestFeedbackMail::subjectIsOneHeaderAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(bool, plain);

    const QByteArray content = composeFeedbackMail(someAccount(), typed, u"x"_s, date_);
    const ReadMail mail = readMail(content);

    // Every line ends in CR LF, with no bare CR or LF anywhere in the mail.
    QVERIFY(mail.crlfOnly);
    // Every byte is 7-bit, so non-ASCII subjects must be encoded and the body cannot carry raw
    // UTF-8.
    for (const char c : content) QVERIFY2(static_cast<unsigned char>(c) < 0x80, content);
    const QByteArrayList expectedNames{
        "Date",       "From",         "To",           "Subject",
        "Message-ID", "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};
    // The exact names in this order: no typed text adds a header such as Bcc, and Subject appears
    // only once.
    QCOMPARE(mail.headerNames(), expectedNames);
    for (const QByteArray& line : mail.lines) QVERIFY2(line.size() <= 78, line);
    QCOMPARE(mail.subject, read);
    // True only when the subject sits verbatim on its own header line; compared with plain to tell
    // encoded rows from unencoded ones.
    const bool rawIsTyped = content.contains("\r\nSubject: " + read.toUtf8() + "\r\n");
    QCOMPARE(rawIsTyped, plain);
}

void TestFeedbackMail::bodyKeepsItsLinesAsCrLf_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");

    QTest::newRow("lines ended by LF") << "第一行\n第二行\n\n第四行"
                                       << "第一行\r\n第二行\r\n\r\n第四行";
    QTest::newRow("CR LF stays") << "one\r\ntwo\r\n"
                                 << "one\r\ntwo\r\n";
    QTest::newRow("lone CR") << "one\rtwo"
                             << "one\r\ntwo";
    QTest::newRow("paragraph separator") << u"a\u2029b"_s << "a\r\nb";
    QTest::newRow("empty") << ""
                           << "";
    // Lines made of dots come back unchanged apart from their line ends.
    QTest::newRow("dot lines") << ".\n..\n. \n"
                               << ".\r\n..\r\n. \r\n";
    // 1000 characters on one line: the encoded body is split into short lines, yet the decoded
    // body keeps it as one line.
    QTest::newRow("long line") << u"很长的一行"_s.repeated(200) << u"很长的一行"_s.repeated(200);
}

void TestFeedbackMail::bodyKeepsItsLinesAsCrLf() {
    QFETCH(QString, typed);
    QFETCH(QString, sent);

    const QByteArray content = composeFeedbackMail(someAccount(), u"s"_s, typed, date_);
    const ReadMail mail = readMail(content);

    QVERIFY(mail.crlfOnly);
    // The body goes as base64 UTF-8 text whatever is typed, which keeps every byte ASCII and every
    // line within 78 characters.
    QCOMPARE(mail.header("Content-Type"), QByteArray("text/plain; charset=UTF-8"));
    QCOMPARE(mail.header("Content-Transfer-Encoding"), QByteArray("base64"));
    for (const QByteArray& line : mail.lines) QVERIFY2(line.size() <= 78, line);
    QCOMPARE(mail.body, sent);
}

void TestFeedbackMail::addressesAndDateComeFromTheAccountAndTheClock() {
    MailSettings account = someAccount();
    // A recipient carrying CR LF and a header of its own must not add a Bcc header to the mail.
    account.recipient = u"author@zarvok.test\r\nBcc: x@y"_s;

    const ReadMail mail = readMail(composeFeedbackMail(account, {}, {}, date_));

    QCOMPARE(mail.header("From"), QByteArray("launcher@zarvok.test"));
    QVERIFY2(!mail.headerNames().contains("Bcc"), mail.headerNames().join(','));
    // Parsed as RFC 2822 and compared with date_, which checks both the instant and that the
    // header is well formed.
    QCOMPARE(QDateTime::fromString(QString::fromLatin1(mail.header("Date")), Qt::RFC2822Date),
             date_);
    QVERIFY(mail.header("Message-ID").endsWith("@zarvok.test>"));
    QCOMPARE(mail.header("MIME-Version"), QByteArray("1.0"));
}

// No widgets are involved, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestFeedbackMail)
#include "test_feedback_mail.moc"
