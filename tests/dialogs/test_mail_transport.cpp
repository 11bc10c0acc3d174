// The libcurl transport on its own: settings that could smuggle commands into the SMTP
// session are refused before anything is sent, and sends still running or queued when the
// transport goes (the launcher ending) are cut short rather than left to their time-outs.
#include <QTcpServer>
#include <QTest>
#include <memory>

#include "DialogTestSupport.h"
#include "platform/CurlMailTransport.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {
const MailMessage kMessage{"Subject: x\r\n\r\nbody\r\n"};
}  // namespace

class TestMailTransport : public QObject {
    Q_OBJECT
  private slots:
    void unusableSettingsAreRefusedUnsent_data();
    void unusableSettingsAreRefusedUnsent();
    void sendsLeftWhenTheTransportGoesAreCancelled();
};

void TestMailTransport::unusableSettingsAreRefusedUnsent_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    const QString address = u"邮件设置中的地址无效"_s;
    const QString server = u"邮件服务器的地址或端口无效"_s;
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

    CurlMailTransport transport;
    const MailResult result = transport.send(account, kMessage).result();

    QVERIFY(!result.sent);
    QCOMPARE(result.error, reason);
    // A connection would have been taken by the system already and wait in its queue.
    QVERIFY(!listener.waitForNewConnection(0));
}

// As many sends as run at once hang on a server that never greets, one more waits behind
// them; then the launcher ends.
void TestMailTransport::sendsLeftWhenTheTransportGoesAreCancelled() {
    QTcpServer silent;  // accepts connections and never greets
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    MailSettings account = someAccount();
    account.port = silent.serverPort();
    auto transport = std::make_unique<CurlMailTransport>();
    QList<QFuture<MailResult>> sends;
    for (int i = 0; i <= CurlMailTransport::kParallelSends; ++i)
        sends << transport->send(account, kMessage);
    int connections = 0;
    while (connections < CurlMailTransport::kParallelSends) {
        QVERIFY(silent.waitForNewConnection(30000));
        for (; silent.hasPendingConnections(); ++connections) silent.nextPendingConnection();
    }

    transport.reset();

    for (QFuture<MailResult>& send : sends) {
        QVERIFY(send.isFinished());
        QVERIFY(!send.result().sent);
        QCOMPARE(send.result().error, u"发送已取消"_s);  // not its time-out
    }
    QVERIFY(!silent.waitForNewConnection(0));  // the queued one never started
}

QTEST_GUILESS_MAIN(TestMailTransport)
#include "test_mail_transport.moc"
