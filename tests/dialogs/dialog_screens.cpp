// zarvok-dialog-screens <folder>
//
// Saves the about box, the feedback dialog with typed text (and while it sends) and the
// notice that replaces it, as PNG pictures of what the user sees, into <folder>. The windows
// run on fake host parts; the mail is never sent.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>

#include "DialogTestSupport.h"
#include "TestLauncher.h"
#include "app/ClickLabel.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "platform/StyleSheetSkinEngine.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

bool save(QWidget& window, const QDir& folder, const QString& name) {
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QTest::qWait(100);  // let text boxes lay out their text and scroll bars
    const QString path = folder.filePath(name);
    if (!window.grab().save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarvok-dialog-screens <folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(u"."_s)) return 1;

    LauncherFolder launcherFolder(mailIni(someAccount()));
    TestLauncher t(launcherFolder.path());
    // The start-up skin, as the launcher attaches it when it starts.
    StyleSheetSkinEngine().SkinH_AttachEx(QStringLiteral(ZARVOK_LAUNCHER_DIR "/skin.she"), {});
    bool ok = true;

    Form3& about = t.forms().get<Form3>();
    about.showModal();
    ok &= save(about, folder, u"form3_about.png"_s);
    t.forms().unload<Form3>();

    Form4& feedback = t.forms().get<Form4>();
    feedback.showModal();
    feedback.Text1->setText(u"双开两个账号时的建议"_s);
    feedback.Text2->setPlainText(
        u"作者你好！\n登陆器很好用，希望能记住两个窗口的缩放比例。\n谢谢！"_s);
    ok &= save(feedback, folder, u"form4_feedback.png"_s);

    t.fake.mail.hold();
    QTest::mouseClick(feedback.Label3, Qt::LeftButton);
    ok &= save(feedback, folder, u"form4_sending.png"_s);
    t.fake.mail.release();

    ok &= QTest::qWaitFor([&] { return t.forms().exists<Form5>(); }, 30000);
    if (ok) ok &= save(t.forms().get<Form5>(), folder, u"form5_notice.png"_s);

    if (!ok) std::fprintf(stderr, "zarvok-dialog-screens: a dialog could not be saved\n");
    return ok ? 0 : 1;
}
