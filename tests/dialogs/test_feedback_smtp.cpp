// The feedback dialog sending through libcurl to a real mail server on loopback (aiosmtpd
// with authentication, run by smtp_server.py): what arrives, what the server saw, and what
// the user is told when the mail cannot go.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "DialogTestSupport.h"
#include "FakePlatform.h"
#include "app/ClickLabel.h"
#include "app/Launcher.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "platform/CurlMailTransport.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

// Long enough that a failure shows up as the transport's own error message rather than as this
// wait running out.
constexpr int kSendWaitMs = 60000;  // far above the transport's own time-outs

// smtp_server.py in a process of its own, writing what it receives into a folder.
class SmtpServer {
  public:
    // Stopping in the destructor keeps the Python process from outliving a test that fails part
    // way through.
    ~SmtpServer() { stop(); }

    // options: further switches of smtp_server.py ("--refuse-messages", "--starttls").
    bool start(const QString& user, const QString& password, const QStringList& options = {}) {
        // ZARVOK_SOURCE_DIR comes from the build, so the script is found whatever the working
        // directory.
        QStringList args{QStringLiteral(ZARVOK_SOURCE_DIR "/tests/dialogs/smtp_server.py")};
        args << "--dir" << folder_.path() << "--user" << user << "--password" << password
             << options;
        process_.start(u"/usr/bin/python3"_s, args);
        // Waits in steps of up to 30 s until a full line is there; the loop also ends when a wait
        // fails, for example because the process died, and then the check below reports the error.
        while (!process_.canReadLine() && process_.waitForReadyRead(30000)) {
        }
        const QByteArray line = process_.readLine().trimmed();
        if (!line.startsWith("ready ")) {
            qWarning("mail server did not start (python3-aiosmtpd installed? scripts/setup): %s",
                     process_.readAllStandardError().constData());
            return false;
        }
        // Skips the six characters of "ready ": "ready 40123" gives port 40123.
        port_ = line.mid(6).toInt();
        return true;
    }

    void stop() {
        // Returning early when nothing runs means the explicit stop in a test and the later one in
        // the destructor do not both act.
        if (process_.state() == QProcess::NotRunning) return;
        process_.closeWriteChannel();  // the server ends when its input does
        // Kill only after 30 s without an exit; the second wait reaps the killed process.
        if (!process_.waitForFinished(30000)) process_.kill();
        process_.waitForFinished();
    }

    int port() const { return port_; }
    bool has(const QString& file) const { return QFile::exists(folder_.filePath(file)); }
    // A missing or unreadable file gives an empty object, so lookups in it yield empty strings and
    // false.
    QJsonObject read(const QString& file) const {
        QFile f(folder_.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

  private:
    // Files the server writes, such as login-0.json and message-0.json, land here and are removed
    // along with the server.
    QTemporaryDir folder_;
    QProcess process_;
    // Stays 0 until start reads the port from the server's "ready" line.
    int port_ = 0;
};

// accountOn(0) serves as a probe: tests take the user name and password from it to start the
// server before its port is known.
MailSettings accountOn(int port) {
    MailSettings account = someAccount();
    account.port = port;
    account.sender = u"zarvok.launcher@mail.zarvok.test"_s;
    account.userName = u"zarvok.launcher"_s;
    account.password = u"k3q9x2m7pa"_s;
    account.recipient = u"feedback@author.zarvok.test"_s;
    return account;
}

// The launcher's windows on fakes, except for the mail: the real libcurl transport.
struct RealMailLauncher {
    // Members are built in declaration order: platform needs fake and mail, and launcher needs
    // platform and folder, so reordering them would hand over unbuilt objects.
    explicit RealMailLauncher(const MailSettings& account)
        : folder(mailIni(account)), launcher(platform, folder.path()) {}

    FormRegistry& forms() { return launcher.forms(); }

    FakePlatform fake;
    CurlMailTransport mail;
    // Everything on fakes except the mail, which goes through the real CurlMailTransport.
    Platform platform = fake.with(mail);
    LauncherFolder folder;
    Launcher launcher;
};

// The dialog belongs to the launcher's form registry, which hands out the reference; qFatal ends
// the run because every later click would act on a hidden dialog.
Form4& openAndFill(RealMailLauncher& l, const QString& subject, const QString& body) {
    Form4& dialog = l.forms().get<Form4>();
    dialog.showModal();
    if (!QTest::qWaitForWindowExposed(&dialog)) qFatal("feedback dialog not shown");
    dialog.Text1->setText(subject);
    dialog.Text2->setPlainText(body);
    return dialog;
}

}  // namespace

class TestFeedbackSmtp : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void typedMailArrives_data();
    void typedMailArrives();
    void unsentMailKeepsTheDialog_data();
    void unsentMailKeepsTheDialog();
    void closeWaitsForTheServersAnswer_data();
    void closeWaitsForTheServersAnswer();
};

void TestFeedbackSmtp::initTestCase() {
    // Without this, a password set in the environment could stand in for the one in launcher.ini
    // and hide a reading fault.
    qunsetenv("ZARVOK_MAIL_PASSWORD");  // the account comes from launcher.ini only
}

void TestFeedbackSmtp::typedMailArrives_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("subjectRead");  // as the server's mail reader decodes it
    QTest::addColumn<QString>("bodyRead");

    // Each LF typed in the body arrives as CR LF.
    QTest::newRow("multi-line Chinese") << "登陆器建议：双开很方便"
                                        << "作者你好！\n第二行 with ASCII\n\n最后一行。"
                                        << "登陆器建议：双开很方便"
                                        << "作者你好！\r\n第二行 with ASCII\r\n\r\n最后一行。";
    // The CR LF becomes one space, so the fake header arrives as part of the subject.
    QTest::newRow("CR LF and a fake header in the subject") << "Hi\r\nBcc: x@y"
                                                            << "body"
                                                            << "Hi Bcc: x@y"
                                                            << "body";
    // A 150-character subject that the server's reader must rejoin whole, and body lines starting
    // with dots that must survive SMTP dot handling.
    QTest::newRow("long subject, dot lines") << u"很长的标题"_s.repeated(30) << ".\n..\nend"
                                             << u"很长的标题"_s.repeated(30) << ".\r\n..\r\nend";
    QTest::newRow("empty subject and body") << ""
                                            << ""
                                            << ""
                                            << "";
}

void TestFeedbackSmtp::typedMailArrives() {
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, subjectRead);
    QFETCH(QString, bodyRead);
    const MailSettings probe = accountOn(0);
    SmtpServer server;
    QVERIFY(server.start(probe.userName, probe.password));
    const MailSettings account = accountOn(server.port());
    RealMailLauncher l(account);
    Form4& dialog = openAndFill(l, subject, body);

    // Clicking Label3 starts the send.
    QTest::mouseClick(dialog.Label3, Qt::LeftButton);

    // Waits for either outcome, success (Form5) or a message, so that a failure ends the wait at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(l.forms().exists<Form5>() || !l.fake.messages.shown.empty(),
                             kSendWaitMs);
    // No message at all was shown, not even a warning.
    QCOMPARE(l.fake.messages.texts(), QStringList());
    QVERIFY(l.forms().get<Form5>().isVisible());
    QVERIFY(!l.forms().exists<Form4>());

    // The server's record of the login: which credentials arrived and whether it accepted them.
    const QJsonObject login = server.read("login-0.json");
    QCOMPARE(login["user"].toString(), account.userName);
    QCOMPARE(login["password"].toString(), account.password);
    QVERIFY(login["accepted"].toBool());

    QVERIFY(server.has("message-0.json"));
    // Exactly one mail: the send was not repeated.
    QVERIFY(!server.has("message-1.json"));
    const QJsonObject mail = server.read("message-0.json");
    QCOMPARE(mail["mail_from"].toString(), account.sender);
    // The envelope (MAIL FROM, RCPT TO) must match the headers and name only the recipient.
    QCOMPARE(mail["rcpt_tos"].toArray(), QJsonArray{account.recipient});
    QCOMPARE(mail["from"].toString(), account.sender);
    QCOMPARE(mail["to"].toString(), account.recipient);
    QCOMPARE(mail["subject"].toString(), subjectRead);
    QCOMPARE(mail["body"].toString(), bodyRead);
    QCOMPARE(mail["content_type"].toString(), u"text/plain"_s);
    QCOMPARE(mail["charset"].toString(), u"utf-8"_s);
    // The server's parser found nothing malformed in the mail.
    QCOMPARE(mail["defects"].toArray(), QJsonArray());
    QStringList headers;
    // Header names are case-insensitive, so they are lowercased before being counted.
    for (const QJsonValue& name : mail["headers"].toArray()) headers << name.toString().toLower();
    QCOMPARE(headers.count("subject"), 1);
    QVERIFY2(!headers.contains("bcc") && !headers.contains("cc"), qPrintable(headers.join(',')));
}

// "reason" is the text the user is shown after the fixed "send failed" prefix.
void TestFeedbackSmtp::unsentMailKeepsTheDialog_data() {
    QTest::addColumn<QString>("server");  // what the server does
    QTest::addColumn<QString>("reason");
    QTest::newRow("server stopped") << "stopped"
                                    << "无法连接到邮件服务器";
    QTest::newRow("login refused") << "refuses the login"
                                   << "邮件服务器拒绝登录，用户名或密码不正确";
    QTest::newRow("message refused") << "refuses the message"
                                     << "邮件服务器拒绝了这封邮件";
    // STARTTLS is taken whenever offered, so the password never crosses in the clear; a
    // certificate nobody vouches for ends the send before the login.
    QTest::newRow("untrusted certificate") << "offers STARTTLS with an untrusted certificate"
                                           << "无法与邮件服务器建立安全连接";
}

void TestFeedbackSmtp::unsentMailKeepsTheDialog() {
    QFETCH(QString, server);
    QFETCH(QString, reason);
    const MailSettings probe = accountOn(0);
    SmtpServer smtp;
    // The server expects a different password from the account's, so it refuses the login.
    const QString serverPassword = server == "refuses the login" ? u"another0ne"_s : probe.password;
    QStringList options;
    if (server == "refuses the message") options << "--refuse-messages";
    if (server.startsWith("offers STARTTLS")) options << "--starttls";
    QVERIFY(smtp.start(probe.userName, serverPassword, options));
    // Started and then stopped, so the port is a real one but nothing listens on it any more.
    if (server == "stopped") smtp.stop();
    const MailSettings account = accountOn(smtp.port());
    RealMailLauncher l(account);
    const QString subject = u"登陆器建议"_s;
    const QString body = u"第一行\n第二行"_s;
    Form4& dialog = openAndFill(l, subject, body);

    QTest::mouseClick(dialog.Label3, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(!l.fake.messages.shown.empty() || l.forms().exists<Form5>(),
                             kSendWaitMs);
    QVERIFY(!l.forms().exists<Form5>());
    // A failed send leaves the dialog open and out of its sending state, so the user can try
    // again.
    QVERIFY(l.forms().exists<Form4>() && dialog.isVisible() && !dialog.isSending());
    QCOMPARE(dialog.Text1->text(), subject);
    QCOMPARE(dialog.Text2->toPlainText(), body);
    QCOMPARE(l.fake.messages.shown.size(), size_t(1));
    const ShownMessage& told = l.fake.messages.shown[0];
    QCOMPARE(told.icon, MessageIcon::Critical);
    // The message must start with the prefix, the reason and a full stop; more text may follow.
    QVERIFY2(told.text.startsWith("邮件发送失败：" + reason + "。"), qPrintable(told.text));
    // The account password must not appear in the error text.
    QVERIFY(!told.text.contains(account.password));
    QVERIFY(!smtp.has("message-0.json"));
    // The secure connection failed before the login, so the server saw no credentials.
    if (server.startsWith("offers STARTTLS")) QVERIFY(!smtp.has("login-0.json"));
    if (server == "refuses the login") {
        // The server did get the login attempt and refused it.
        QCOMPARE(smtp.read("login-0.json")["user"].toString(), account.userName);
        QVERIFY(!smtp.read("login-0.json")["accepted"].toBool());
    }
}

void TestFeedbackSmtp::closeWaitsForTheServersAnswer_data() {
    QTest::addColumn<bool>("accepted");  // the server takes the message in the end
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// A server that takes its time over the message: "×" and the window manager's close request
// meanwhile leave the dialog as it is, and the answer shows when it comes.
void TestFeedbackSmtp::closeWaitsForTheServersAnswer() {
    QFETCH(bool, accepted);
    const MailSettings probe = accountOn(0);
    SmtpServer smtp;
    // The answer delay keeps the send running while the clicks below happen.
    QStringList options{u"--answer-delay"_s, u"3"_s};
    if (!accepted) options << u"--refuse-messages"_s;
    QVERIFY(smtp.start(probe.userName, probe.password, options));
    RealMailLauncher l(accountOn(smtp.port()));
    const QString subject = u"登陆器建议"_s;
    const QString body = u"第一行\n第二行"_s;
    Form4& dialog = openAndFill(l, subject, body);

    QTest::mouseClick(dialog.Label3, Qt::LeftButton);
    // The send runs in the background, so the dialog is already sending right after the click.
    QVERIFY(dialog.isSending());
    // Label2, clicked mid-send, must leave the dialog where it is.
    QTest::mouseClick(dialog.Label2, Qt::LeftButton);
    QVERIFY(l.forms().exists<Form4>());
    // close() returns false: the close request is refused while the send is running.
    QVERIFY(!dialog.windowHandle()->close());
    QVERIFY(l.forms().exists<Form4>() && dialog.isVisible() && dialog.isSending());

    QTRY_VERIFY_WITH_TIMEOUT(!l.fake.messages.shown.empty() || l.forms().exists<Form5>(),
                             kSendWaitMs);
    // The message file exists only when the server accepted the mail.
    QCOMPARE(smtp.has("message-0.json"), accepted);
    if (accepted) {
        QVERIFY(l.forms().get<Form5>().isVisible());
        QVERIFY(!l.forms().exists<Form4>());
        QCOMPARE(l.fake.messages.texts(), QStringList());
    } else {
        QVERIFY(!l.forms().exists<Form5>());
        QVERIFY(l.forms().exists<Form4>() && dialog.isVisible() && !dialog.isSending());
        // The full text: the reason, then a second line saying that what was typed is kept.
        QCOMPARE(
            l.fake.messages.texts(),
            QStringList{
                u"邮件发送失败：邮件服务器拒绝了这封邮件。\n您填写的内容仍然保留，请稍后再试。"_s});
        QCOMPARE(dialog.Text1->text(), subject);
        QCOMPARE(dialog.Text2->toPlainText(), body);
    }
}

// The dialogs are widgets, so this needs a full QApplication rather than a GUI-less one.
QTEST_MAIN(TestFeedbackSmtp)
#include "test_feedback_smtp.moc"
