// The feedback dialog on fake host parts: its text boxes, 清空 and "×", the notice that
// replaces it, and sending: off the user-interface thread, never reported as sent when it
// was not, and nothing typed lost on failure.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QThreadPool>
#include <QWindow>

#include "DialogTestSupport.h"
#include "MailParsing.h"
#include "TestLauncher.h"
#include "app/ClickLabel.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

// The subject the dialog opens with and the one 清空 restores.
const QString kInitialSubject = u"意见反馈"_s;

// The launcher with a complete mail account (fake transport).
struct ConfiguredLauncher {
    // The folder is declared first, so its launcher.ini exists before the launcher reads that
    // path, and it is destroyed only after the launcher.
    LauncherFolder folder{mailIni(someAccount())};
    TestLauncher t{folder.path()};
};

Form4& openFeedback(TestLauncher& t) {
    Form4& dialog = t.forms().get<Form4>();
    dialog.showModal();
    // The test waits for the dialog to be active, not just exposed, because the focus checks need
    // keyboard focus inside it.
    if (!QTest::qWaitForWindowActive(&dialog)) qFatal("feedback dialog not active");
    return dialog;
}

// Key by key, Chinese included; a line break is the Enter key.
void typeInto(QWidget* box, const QString& text) {
    // Each character goes as a separate key event carrying its text, so Chinese needs no key code.
    // A line break is sent as Return, as a user would type it.
    for (const QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Replaces the subject and types the body.
void type(Form4& dialog, const QString& subject, const QString& body) {
    // Ctrl+A then Delete empties the subject whatever it held, so an empty subject string leaves
    // the box empty.
    dialog.Text1->setFocus();
    QTest::keyClick(dialog.Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dialog.Text1, Qt::Key_Delete);
    typeInto(dialog.Text1, subject);
    dialog.Text2->setFocus();
    typeInto(dialog.Text2, body);
}

// Lets every send finish and its answer arrive.
void settle() {
    // The order matters. Sends run on the global thread pool, so waiting for it comes first. Only
    // then are their posted answers processed, and then the deferred deletes, so a dialog closed
    // by the answer is really gone.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Sends go to a fake transport: tests can hold and release it, set its result, and read what was
// sent.
class TestFeedbackDialog : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void opensWithItsDesignValues();
    void clearRestoresTheSubjectAndEmptiesTheBody_data();
    void clearRestoresTheSubjectAndEmptiesTheBody();
    void closeDropsWhatWasTyped();
    void noticeTakesTheFeedbackDialogsPlace_data();
    void noticeTakesTheFeedbackDialogsPlace();
    void sendReplacesTheDialogByTheNotice_data();
    void sendReplacesTheDialogByTheNotice();
    void failedSendKeepsTheDialogAndSaysWhy();
    void withoutAnAccountNothingIsSent_data();
    void withoutAnAccountNothingIsSent();
    void whileSendingTheDialogShowsItAndTakesNoSecondSend();
    void closeWaitsForARunningSend_data();
    void closeWaitsForARunningSend();
};

void TestFeedbackDialog::initTestCase() {
    // Removes any password from the environment, so the no-password rows cannot pick one up and
    // send.
    qunsetenv("ZARVOK_MAIL_PASSWORD");  // the accounts here come from launcher.ini only
}

void TestFeedbackDialog::opensWithItsDesignValues() {
    TestLauncher t;
    Form4& dialog = openFeedback(t);

    QCOMPARE(dialog.Text1->text(), kInitialSubject);
    QCOMPARE(dialog.Text2->toPlainText(), QString());
    // Both boxes must use the same design font: the first family, the point size and a normal
    // weight.
    for (QWidget* box :
         {static_cast<QWidget*>(dialog.Text1), static_cast<QWidget*>(dialog.Text2)}) {
        QCOMPARE(box->font().families().value(0), u"Microsoft YaHei"_s);
        QCOMPARE(box->font().pointSizeF(), 9.0);
        QCOMPARE(box->font().weight(), QFont::Normal);
    }
    QCOMPARE(QApplication::focusWidget(), dialog.Text1);
    QVERIFY(!dialog.SendingNotice->isVisible());

    // Tab goes subject → body → subject; it types no tab into the body.
    QTest::keyClick(dialog.Text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.Text2);
    QTest::keyClick(dialog.Text2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.Text1);
    QCOMPARE(dialog.Text2->toPlainText(), QString());
}

void TestFeedbackDialog::clearRestoresTheSubjectAndEmptiesTheBody_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    // One row changes both fields; the other leaves both empty, to check that 清空 also works on
    // empty boxes.
    QTest::newRow("changed subject, two-line body") << "launcher crashes"
                                                    << "第一行\n第二行";
    QTest::newRow("emptied subject, empty body") << ""
                                                 << "";
}

void TestFeedbackDialog::clearRestoresTheSubjectAndEmptiesTheBody() {
    QFETCH(QString, subject);
    QFETCH(QString, body);
    TestLauncher t;
    Form4& dialog = openFeedback(t);
    type(dialog, subject, body);
    QCOMPARE(dialog.Text1->text(), subject);

    // Label1 is 清空: it restores the subject, empties the body, moves focus to the body and leaves
    // the dialog loaded.
    QTest::mouseClick(dialog.Label1, Qt::LeftButton);

    QCOMPARE(dialog.Text1->text(), kInitialSubject);
    QCOMPARE(dialog.Text2->toPlainText(), QString());
    QCOMPARE(QApplication::focusWidget(), dialog.Text2);
    QVERIFY(t.forms().exists<Form4>());
}

void TestFeedbackDialog::closeDropsWhatWasTyped() {
    TestLauncher t;
    QPointer<Form4> first = &openFeedback(t);
    type(*first, "subject", "body");

    // Label2 is "×". The typed text goes with the deleted instance, so the next open starts from
    // the design values.
    QTest::mouseClick(first->Label2, Qt::LeftButton);
    QVERIFY(!t.forms().exists<Form4>());
    QTRY_VERIFY(first.isNull());

    Form4& again = openFeedback(t);
    QCOMPARE(again.Text1->text(), kInitialSubject);
    QCOMPARE(again.Text2->toPlainText(), QString());
    QCOMPARE(QApplication::focusWidget(), again.Text1);
}

void TestFeedbackDialog::noticeTakesTheFeedbackDialogsPlace_data() {
    QTest::addColumn<bool>("feedbackOpen");
    QTest::newRow("feedback dialog open") << true;
    QTest::newRow("no feedback dialog") << false;
}

void TestFeedbackDialog::noticeTakesTheFeedbackDialogsPlace() {
    QFETCH(bool, feedbackOpen);
    TestLauncher t;
    if (feedbackOpen) openFeedback(t);

    // Creating the notice alone unloads any open feedback dialog and leaves the notice hidden.
    t.forms().get<Form5>();  // hidden, as going to the tray would create it

    QVERIFY(!t.forms().exists<Form4>());
    QVERIFY(!t.forms().get<Form5>().isVisible());
}

void TestFeedbackDialog::sendReplacesTheDialogByTheNotice_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("bodySent");
    // Line breaks are sent as CRLF: "你好，\n两个窗口很好用。\n\n谢谢" arrives as "你好，\r\n两个窗口很好用。\r\n\r\n谢谢".
    // Empty subject and body are still sent.
    QTest::addColumn<bool>("noticeExisted");  // created hidden beforehand
    QTest::newRow("multi-line Chinese") << "登陆器建议"
                                        << "你好，\n两个窗口很好用。\n\n谢谢"
                                        << "你好，\r\n两个窗口很好用。\r\n\r\n谢谢" << false;
    QTest::newRow("empty subject and body sent unchanged") << ""
                                                           << ""
                                                           << "" << false;
    QTest::newRow("notice already created hidden") << "hi"
                                                   << "body"
                                                   << "body" << true;
}

void TestFeedbackDialog::sendReplacesTheDialogByTheNotice() {
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, bodySent);
    QFETCH(bool, noticeExisted);
    ConfiguredLauncher c;
    TestLauncher& t = c.t;
    // A notice made hidden beforehand must be reused and shown.
    if (noticeExisted) t.forms().get<Form5>();
    QPointer<Form4> dialog = &openFeedback(t);
    type(*dialog, subject, body);

    QTest::mouseClick(dialog->Label3, Qt::LeftButton);

    // The send finishes on a worker thread, so the test retries until the notice is both created
    // and visible.
    QTRY_VERIFY(t.forms().exists<Form5>() && t.forms().get<Form5>().isVisible());
    Form5& notice = t.forms().get<Form5>();
    QVERIFY(!t.forms().exists<Form4>());
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(notice.windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY2(distanceFromScreenCentre(notice) <= 1, "notice not centred");
    QCOMPARE(t.fake.messages.texts(), QStringList());

    // Exactly one mail goes out. readMail parses its raw content, and the From and To addresses
    // come from the account that mailIni wrote.
    const QList<MailMessage> sent = t.fake.mail.sentMessages();
    QCOMPARE(sent.size(), 1);
    const ReadMail mail = readMail(sent[0].content);
    QCOMPARE(mail.header("From"), QByteArray("launcher@zarvok.test"));
    QCOMPARE(mail.header("To"), QByteArray("author@zarvok.test"));
    QCOMPARE(mail.subject, subject);
    QCOMPARE(mail.body, bodySent);
}

void TestFeedbackDialog::failedSendKeepsTheDialogAndSaysWhy() {
    ConfiguredLauncher c;
    TestLauncher& t = c.t;
    // The fake transport will fail with this reason.
    t.fake.mail.result = {false, u"无法连接到邮件服务器"_s};
    Form4& dialog = openFeedback(t);
    type(dialog, "登陆器建议", "第一行\n第二行");

    QTest::mouseClick(dialog.Label3, Qt::LeftButton);

    QTRY_COMPARE(t.fake.messages.shown.size(), size_t(1));
    QCOMPARE(t.fake.messages.shown[0].icon, MessageIcon::Critical);
    // The message is the fixed prefix, the transport's reason and a full stop. Anything may follow
    // it.
    QVERIFY2(t.fake.messages.shown[0].text.startsWith("邮件发送失败：无法连接到邮件服务器。"),
             qPrintable(t.fake.messages.shown[0].text));
    QVERIFY(t.forms().exists<Form4>() && dialog.isVisible());
    QVERIFY(!t.forms().exists<Form5>());
    QCOMPARE(dialog.Text1->text(), u"登陆器建议"_s);
    QCOMPARE(dialog.Text2->toPlainText(), u"第一行\n第二行"_s);
    QVERIFY(!dialog.isSending());
    QVERIFY(!dialog.SendingNotice->isVisible());
    // After a failure the dialog keeps the typed text and is editable again, with no sending
    // notice.
    QVERIFY(!dialog.Text1->isReadOnly() && !dialog.Text2->isReadOnly());

    // The user can try again, and this time it goes through.
    t.fake.mail.result = {true, {}};
    // The same dialog can send again; the count of two covers the failed try and this one.
    QTest::mouseClick(dialog.Label3, Qt::LeftButton);
    QTRY_VERIFY(t.forms().exists<Form5>());
    QCOMPARE(t.fake.mail.sendCount(), 2);
}

void TestFeedbackDialog::withoutAnAccountNothingIsSent_data() {
    QTest::addColumn<MailSettings>("account");
    // Two kinds of missing account: all settings empty, or a complete account without its
    // password.
    MailSettings noPassword = someAccount();
    noPassword.password.clear();
    QTest::newRow("empty mail settings") << MailSettings{};
    QTest::newRow("no password") << noPassword;
}

void TestFeedbackDialog::withoutAnAccountNothingIsSent() {
    QFETCH(MailSettings, account);
    LauncherFolder folder(mailIni(account));
    TestLauncher t(folder.path());
    Form4& dialog = openFeedback(t);
    type(dialog, "subject", "body");

    QTest::mouseClick(dialog.Label3, Qt::LeftButton);
    // No wait condition exists when nothing is sent, so settle makes sure any stray send would
    // have finished before the counts are read.
    settle();

    QCOMPARE(t.fake.messages.texts(), QStringList{"邮件功能尚未配置，无法发送反馈。"});
    QCOMPARE(t.fake.mail.sendCount(), 0);
    QVERIFY(t.forms().exists<Form4>() && dialog.isVisible() && !dialog.isSending());
    QCOMPARE(dialog.Text1->text(), u"subject"_s);
    QCOMPARE(dialog.Text2->toPlainText(), u"body"_s);
}

void TestFeedbackDialog::whileSendingTheDialogShowsItAndTakesNoSecondSend() {
    ConfiguredLauncher c;
    TestLauncher& t = c.t;
    // Holding the transport keeps the send running, so the test can look at the dialog mid-send.
    t.fake.mail.hold();
    Form4& dialog = openFeedback(t);
    type(dialog, "subject", "body");

    QTest::mouseClick(dialog.Label3, Qt::LeftButton);
    // sendCount reaching 1 while the test still processes events shows the send started off the UI
    // thread.
    QTRY_COMPARE(t.fake.mail.sendCount(), 1);  // on the worker, the dialog still answers

    QVERIFY(dialog.isSending());
    QVERIFY(dialog.SendingNotice->isVisible());
    QCOMPARE(dialog.SendingNotice->text(), u"正在发送…"_s);
    QVERIFY(dialog.Text1->isReadOnly() && dialog.Text2->isReadOnly());
    // Neither a second 发送 nor 清空 may act during the send. The text stays and, after release,
    // exactly one mail counts.
    QTest::mouseClick(dialog.Label3, Qt::LeftButton);  // a second 发送
    QTest::mouseClick(dialog.Label1, Qt::LeftButton);  // 清空 would lose what is being sent
    QCOMPARE(dialog.Text1->text(), u"subject"_s);
    QCOMPARE(dialog.Text2->toPlainText(), u"body"_s);

    t.fake.mail.release();
    QTRY_VERIFY(t.forms().exists<Form5>());
    settle();
    QCOMPARE(t.fake.mail.sendCount(), 1);
}

void TestFeedbackDialog::closeWaitsForARunningSend_data() {
    // Four rows: each outcome of the send, closed either by "×" or by the window system.
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("closeBy");  // "×", or "system" for the window manager's close
    QTest::newRow("sent, ×") << true << "×";
    QTest::newRow("failed, ×") << false << "×";
    QTest::newRow("sent, closed by the system") << true << "system";
    QTest::newRow("failed, closed by the system") << false << "system";
}

// While the mail is on its way the dialog cannot be closed: it stays with what is being sent
// until the answer shows, the notice when the mail went, the reason with the text kept when
// it did not.
void TestFeedbackDialog::closeWaitsForARunningSend() {
    QFETCH(bool, sent);
    QFETCH(QString, closeBy);
    ConfiguredLauncher c;
    TestLauncher& t = c.t;
    t.fake.mail.result = {sent, sent ? QString() : u"连接邮件服务器超时"_s};
    t.fake.mail.hold();
    QPointer<Form4> dialog = &openFeedback(t);
    type(*dialog, "subject", "body");
    QTest::mouseClick(dialog->Label3, Qt::LeftButton);
    QTRY_COMPARE(t.fake.mail.sendCount(), 1);

    if (closeBy == "system") {
        // windowHandle()->close() returning false means the dialog refused the close request.
        QVERIFY(!dialog->windowHandle()->close());
    } else {
        QTest::mouseClick(dialog->Label2, Qt::LeftButton);
    }
    // Runs posted events and deferred deletes, so that a close which slipped through would have
    // deleted the dialog before the checks below.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog && t.forms().exists<Form4>() && dialog->isVisible());
    QVERIFY(dialog->isSending() && dialog->SendingNotice->isVisible());
    // The dialog stays the active modal widget, still blocking the rest of the launcher.
    QCOMPARE(QApplication::activeModalWidget(), dialog.data());

    t.fake.mail.release();
    settle();

    // After release the answer decides what remains. A sent mail swaps the dialog for the notice
    // with no message box. A failed one keeps the dialog, the text and one message box.
    if (sent) {
        QVERIFY(t.forms().exists<Form5>() && t.forms().get<Form5>().isVisible());
        QVERIFY(!t.forms().exists<Form4>());
        QCOMPARE(t.fake.messages.texts(), QStringList());
    } else {
        QVERIFY(!t.forms().exists<Form5>());
        QVERIFY(dialog && dialog->isVisible() && !dialog->isSending());
        QCOMPARE(t.fake.messages.shown.size(), size_t(1));
        QVERIFY(t.fake.messages.shown[0].text.startsWith("邮件发送失败：连接邮件服务器超时。"));
        QCOMPARE(dialog->Text1->text(), u"subject"_s);
        QCOMPARE(dialog->Text2->toPlainText(), u"body"_s);
        // Once the answer is there, "×" closes it again.
        QTest::mouseClick(dialog->Label2, Qt::LeftButton);
        QVERIFY(!t.forms().exists<Form4>());
    }
}

QTEST_MAIN(TestFeedbackDialog)
#include "test_feedback_dialog.moc"
