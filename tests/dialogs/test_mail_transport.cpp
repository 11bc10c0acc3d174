// The libcurl transport on its own: settings that could smuggle commands into the SMTP
// session are refused before anything is sent, and a send still running when the transport
// goes (the launcher ending) is cut short rather than left to its time-outs.
#include <QTcpServer>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

#include "DialogTestSupport.h"
#include "platform/CurlMailTransport.h"

using namespace zarvok;
using namespace zarvok::test;

namespace {
const MailMessage kMessage{"Subject: x\r\n\r\nbody\r\n"};
}  // namespace

class TestMailTransport : public QObject {
    Q_OBJECT
  private slots:
    void unusableSettingsAreRefusedUnsent_data();
    void unusableSettingsAreRefusedUnsent();
    void aSendRunningWhenTheTransportGoesIsCancelled();
};

void TestMailTransport::unusableSettingsAreRefusedUnsent_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    const QString address = QStringLiteral("邮件设置中的地址无效");
    const QString server = QStringLiteral("邮件服务器的地址或端口无效");
    QTest::newRow("CR LF in the sender") << "sender"
                                         << "a@b\r\nRCPT TO:<x@y>" << address;
    QTest::newRow("bracket in the recipient") << "recipient"
                                              << "a@b> NOTIFY=NEVER" << address;
    QTest::newRow("space in the recipient") << "recipient"
                                            << "a @b" << address;
    QTest::newRow("path in the server") << "server"
                                        << "127.0.0.1/x" << server;
    QTest::newRow("user part in the server") << "server"
                                             << "u@127.0.0.1" << server;
    QTest::newRow("port out of range") << "port"
                                       << "70000" << server;
}

void TestMailTransport::unusableSettingsAreRefusedUnsent() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QTcpServer listener;  // where the mail would go; it must never be called
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    MailSettings account = someAccount();
    account.port = listener.serverPort();
    if (field == "sender") account.sender = value;
    if (field == "recipient") account.recipient = value;
    if (field == "server") account.server = value;
    if (field == "port") account.port = value.toInt();

    const MailResult result = CurlMailTransport().send(account, kMessage);

    QVERIFY(!result.sent);
    QCOMPARE(result.error, reason);
    QVERIFY(!listener.hasPendingConnections());
}

void TestMailTransport::aSendRunningWhenTheTransportGoesIsCancelled() {
    QTcpServer silent;  // accepts the connection and never greets
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    MailSettings account = someAccount();
    account.port = silent.serverPort();
    auto transport = std::make_unique<CurlMailTransport>();
    QFuture<MailResult> sending =
        QtConcurrent::run([t = transport.get(), account] { return t->send(account, kMessage); });
    QVERIFY(silent.waitForNewConnection(30000));

    transport.reset();

    sending.waitForFinished();
    QVERIFY(!sending.result().sent);
    QCOMPARE(sending.result().error, QStringLiteral("发送已取消"));  // not its time-out
}

QTEST_GUILESS_MAIN(TestMailTransport)
#include "test_mail_transport.moc"
