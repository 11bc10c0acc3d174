// Hiding every window into the notification-area icon and coming back from it.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "TestLauncher.h"
#include "app/ClickLabel.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "floating/Form7.h"
#include "floating/Form8.h"
#include "main_window/Form1.h"
#include "settings/Form6.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

using Activation = TrayIcon::Activation;

namespace {

// The fake icon's record of one successful add. The tests compare whole call lists against it, so
// a second add would show up as a second copy of this entry.
const QString kAdd = u"add Form1 1 Zarvok简洁登陆器"_s;

// Writes down, in order, each launcher window that goes out of sight, and whether the icon
// was already there at that moment.
class HideLog : public QObject {
  public:
    // The filter sits on the application, so it sees hide events from every object. Qt drops the
    // filter when this object is destroyed.
    explicit HideLog(const FakeTrayIcon& tray) : tray_(tray) { qApp->installEventFilter(this); }
    QStringList entries;

  protected:
    // Reading tray_.shown at the moment of each hide shows the order of steps. If the icon were
    // added only after Form1 went, the entry would read "Form1" without " (icon)", and the
    // comparison would fail.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && widget && widget->isWindow() &&
            widget->objectName().startsWith(u"Form"_s))
            entries << widget->objectName() + (tray_.shown ? u" (icon)"_s : QString());
        // Returning false lets every hide go on unchanged; the log only watches.
        return false;
    }

  private:
    // This is a reference, so the fake icon must outlive the log. In the test, `t` is declared
    // first and so is destroyed last.
    const FakeTrayIcon& tray_;
};

// The main window shown as after start-up.
Form1& shownMainWindow(TestLauncher& t) {
    // The form comes from the launcher's registry, so later get<Form1>() calls return this same
    // window.
    Form1& form = t.forms().get<Form1>();
    form.show();
    // Later checks are about visibility, so an unexposed window ends the run instead of failing
    // them quietly.
    if (!QTest::qWaitForWindowExposed(&form)) qFatal("main window not exposed");
    return form;
}

// Any entry other than "Command5" goes to Label6_Click, so the data rows name only these two.
void minimize(Form1& form, const QString& entry) {
    if (entry == u"Command5")
        form.Command5->click();
    else
        form.Label6_Click();
}

// Into the notification area by one of the ways the user has: the minimize button, the exit
// confirmation's 隐藏游戏, the floating menu's 不显示悬浮窗口.
void hideIntoTray(TestLauncher& t, const QString& way) {
    // Any way other than the first two falls through to the floating-menu path.
    Form1& form = t.forms().get<Form1>();
    if (way == u"Command5") {
        form.Command5->click();
    } else if (way == u"隐藏游戏") {
        // The confirmation is shown modeless so the click on Label3 runs without a nested event
        // loop.
        Form2& confirmation = t.forms().get<Form2>();
        confirmation.showModeless();
        QTest::mouseClick(confirmation.Label3, Qt::LeftButton);
    } else {
        // Command10 comes first, so the floating window exists before its HideFloating action is
        // triggered.
        form.Command10->click();
        t.forms().get<Form8>().HideFloating->trigger();
    }
}

}  // namespace

class TestTray : public QObject {
    Q_OBJECT
  private slots:
    void minimizeAddsTheIconThenHidesEveryWindowInOrder_data();
    void minimizeAddsTheIconThenHidesEveryWindowInOrder();
    void missingDialogsAreCreatedHidden();
    void typedFeedbackSurvivesTheMinimize_data();
    void typedFeedbackSurvivesTheMinimize();
    void onlyTheIconsWayBackRestores_data();
    void onlyTheIconsWayBackRestores();
    void lostNotificationAreaBringsTheMainWindowBack_data();
    void lostNotificationAreaBringsTheMainWindowBack();
    void restoreBringsBackTheMainWindowOnly();
    void repeatedMinimizeKeepsOneIconWithTheSameRecord();
    void withoutAnIconTheMainWindowStaysReachable_data();
    void withoutAnIconTheMainWindowStaysReachable();
};

void TestTray::minimizeAddsTheIconThenHidesEveryWindowInOrder_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Command5") << u"Command5"_s;
    QTest::newRow("Label6_Click") << u"Label6_Click"_s;
}

// Every dialog open at once, as far as they can be: the notice replaces the feedback dialog.
void TestTray::minimizeAddsTheIconThenHidesEveryWindowInOrder() {
    QFETCH(QString, entry);
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    t.forms().get<Form2>().showModeless();
    t.forms().get<Form3>().show();
    t.forms().get<Form5>().show();
    t.forms().get<Form6>().show();
    // The log is made after the dialogs are shown, so it records only the hides that the minimize
    // causes.
    HideLog log(t.fake.tray);

    minimize(form, entry);

    // Exactly one add, even though five windows are hidden.
    QCOMPARE(t.fake.tray.calls, QStringList{kAdd});
    // Equal cache keys mean the icon handed to the tray shares the main window's icon data.
    QCOMPARE(t.fake.tray.icon.cacheKey(), form.windowIcon().cacheKey());
    // The main window goes first, then the dialogs in number order. Form4 is absent because the
    // notice replaces it.
    QCOMPARE(log.entries, QStringList({u"Form1 (icon)"_s, u"Form2 (icon)"_s, u"Form3 (icon)"_s,
                                       u"Form5 (icon)"_s, u"Form6 (icon)"_s}));
    // This covers top-level windows the log skips, such as ones not named Form.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QVERIFY(t.fake.messages.shown.empty());
}

// The notice's load unloads the feedback dialog that the step before created.
void TestTray::missingDialogsAreCreatedHidden() {
    // No dialog is opened beforehand, so every one found afterwards was created by the minimize
    // itself.
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    form.Label6_Click();
    QVERIFY(t.forms().exists<Form2>());
    QVERIFY(t.forms().exists<Form3>());
    // Form4 was created and then unloaded again within the same step.
    QVERIFY(!t.forms().exists<Form4>());
    QVERIFY(t.forms().exists<Form5>());
    QVERIFY(t.forms().exists<Form6>());
    // A freshly created Form6 starts with Check1 unchecked.
    QVERIFY(!t.forms().get<Form6>().Check1->isChecked());
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void TestTray::typedFeedbackSurvivesTheMinimize_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("kept");
    // The leading space checks that typed text is appended unchanged.
    QTest::newRow("subject typed") << u" lag"_s << QString() << true;
    QTest::newRow("body typed") << QString() << u"pane 2 freezes"_s << true;
    // With nothing typed, the dialog is not expected to survive.
    QTest::newRow("nothing typed") << QString() << QString() << false;
}

// The feedback dialog left hidden with its text (the floating mode hides it so) must still
// hold that text when it is opened again after the tray.
void TestTray::typedFeedbackSurvivesTheMinimize() {
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(bool, kept);
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    Form4& feedback = t.forms().get<Form4>();
    // The subject field may start with text of its own. The expected subject is that text followed
    // by what was typed.
    const QString firstSubject = feedback.Text1->text();
    QTest::keyClicks(feedback.Text1, subject);
    QTest::keyClicks(feedback.Text2, body);

    form.Label6_Click();
    // The restore comes before the check, so the dialog is inspected after a full round trip.
    t.fake.tray.activate(Activation::LeftDoubleClick);

    // An untouched feedback dialog is gone after the round trip. A typed one is kept as it was.
    QCOMPARE(t.forms().exists<Form4>(), kept);
    if (kept) {
        QCOMPARE(t.forms().get<Form4>().Text1->text(), firstSubject + subject);
        QCOMPARE(t.forms().get<Form4>().Text2->toPlainText(), body);
    }
}

// A left double-click on an X11 panel; a D-Bus panel reports its left click as an activation
// and never a double-click.
void TestTray::onlyTheIconsWayBackRestores_data() {
    QTest::addColumn<Activation>("activation");
    QTest::addColumn<bool>("restores");
    // Only these two activations restore; the rows below must leave the window hidden and the icon
    // in place.
    QTest::newRow("left double-click") << Activation::LeftDoubleClick << true;
    QTest::newRow("D-Bus panel activation") << Activation::PanelActivation << true;
    QTest::newRow("left click") << Activation::LeftClick << false;
    QTest::newRow("right click") << Activation::RightClick << false;
    QTest::newRow("middle click") << Activation::MiddleClick << false;
}

void TestTray::onlyTheIconsWayBackRestores() {
    QFETCH(Activation, activation);
    QFETCH(bool, restores);
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    form.Command5->click();

    t.fake.tray.activate(activation);

    QCOMPARE(form.isVisible(), restores);
    // The icon stays exactly when the window stays hidden.
    QCOMPARE(t.fake.tray.shown, !restores);
    // A restore adds exactly one "remove" after the add; other clicks change nothing.
    QCOMPARE(t.fake.tray.calls, restores ? QStringList({kAdd, u"remove"_s}) : QStringList{kAdd});
    if (restores) {
        QVERIFY(!form.isMinimized());
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
}

void TestTray::lostNotificationAreaBringsTheMainWindowBack_data() {
    QTest::addColumn<QString>("way");
    // Row names are the user-facing labels; the data are the ways hideIntoTray takes.
    QTest::newRow("最小化到托盘") << u"Command5"_s;
    QTest::newRow("隐藏游戏") << u"隐藏游戏"_s;
    QTest::newRow("不显示悬浮窗口") << u"不显示悬浮窗口"_s;
}

// The panel holding the icon ends: the main window comes back by itself, the icon record is
// cleared, and the next minimize puts a fresh icon in.
void TestTray::lostNotificationAreaBringsTheMainWindowBack() {
    QFETCH(QString, way);
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    hideIntoTray(t, way);
    QVERIFY(!form.isVisible());
    // The check that the icon was added happens before the area is lost, so its loss has an icon
    // to take.
    QCOMPARE(t.fake.tray.calls, QStringList{kAdd});

    t.fake.tray.loseNotificationArea();

    QVERIFY(form.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // A null owner means the launcher no longer counts an icon as shown.
    QCOMPARE(form.trayIconData().owner, nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &form) QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));

    form.Command5->click();
    QVERIFY(!form.isVisible());
    // The new add carries the same record as the first, since the owner is set back to the form.
    QCOMPARE(t.fake.tray.calls.last(), kAdd);
    QCOMPARE(form.trayIconData().owner, &form);
    QVERIFY(t.fake.messages.shown.empty());
}

void TestTray::restoreBringsBackTheMainWindowOnly() {
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    // Form2 and Form6 are open before the minimize but must not come back on restore.
    t.forms().get<Form2>().showModeless();
    t.forms().get<Form6>().show();
    form.Label6_Click();
    t.fake.tray.activate(Activation::LeftDoubleClick);
    QVERIFY(form.isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &form) QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
}

void TestTray::repeatedMinimizeKeepsOneIconWithTheSameRecord() {
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    form.Command5->click();
    // A second minimize while the icon is already shown adds nothing.
    form.Label6_Click();
    QCOMPARE(t.fake.tray.calls, QStringList{kAdd});
    QCOMPARE(form.trayIconData().owner, &form);
    // The record number is 1 after the first add.
    QCOMPARE(form.trayIconData().number, 1);

    t.fake.tray.activate(Activation::LeftDoubleClick);
    // Each activation logs its own "remove", even when the window is already back.
    t.fake.tray.activate(Activation::LeftDoubleClick);  // a late second report
    form.Command5->click();
    // One add again after two removes, so the icon is not duplicated.
    QCOMPARE(t.fake.tray.calls, QStringList({kAdd, u"remove"_s, u"remove"_s, kAdd}));
    QVERIFY(!form.isVisible());
}

void TestTray::withoutAnIconTheMainWindowStaysReachable_data() {
    QTest::addColumn<bool>("hasNotificationArea");
    QTest::addColumn<QStringList>("trayCalls");
    // With no area at all, nothing is even tried, so no calls are logged.
    QTest::newRow("no notification area") << false << QStringList();
    // With an area that refuses, the single add attempt is still logged.
    QTest::newRow("icon refused") << true << QStringList{kAdd};
}

void TestTray::withoutAnIconTheMainWindowStaysReachable() {
    QFETCH(bool, hasNotificationArea);
    QFETCH(QStringList, trayCalls);
    TestLauncher t;
    t.fake.tray.hasNotificationArea = hasNotificationArea;
    // The add fails in both rows. In the first row the empty call list shows it is never reached.
    t.fake.tray.addSucceeds = false;
    Form1& form = shownMainWindow(t);
    t.forms().get<Form2>().showModeless();

    form.Command5->click();

    QCOMPARE(t.fake.tray.calls, trayCalls);
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());
    // Without an icon, only the main window stays; Form2 is still hidden.
    QVERIFY(!t.forms().get<Form2>().isVisible());
    // The user learns why by exactly one warning.
    QCOMPARE(t.fake.messages.shown.size(), size_t(1));
    QCOMPARE(t.fake.messages.shown[0].icon, MessageIcon::Warning);
    QCOMPARE(t.fake.messages.texts()[0],
             u"系统托盘（通知区域）不可用，无法隐藏到托盘图标，主界面保持显示。"_s);
}

// QTEST_MAIN creates the application and runs every private slot in declaration order. Each
// `_data` slot feeds the slot of the same name without the suffix.
QTEST_MAIN(TestTray)
#include "test_tray.moc"
