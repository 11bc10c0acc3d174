// The exit confirmation: its look and places, its three areas, moving, one instance.
#include <QLabel>
#include <QTest>

#include "DialogTestSupport.h"
#include "TestLauncher.h"
#include "app/ClickLabel.h"
#include "dialogs/Form2.h"
#include "main_window/Form1.h"
#include "platform/StyleSheetSkinEngine.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

// Unlike the other small dialogs, the confirmation is shown modeless. If it never becomes exposed,
// the whole run stops, so callers always receive a visible dialog.
Form2& shownConfirmation(TestLauncher& t) {
    Form2& dialog = t.forms().get<Form2>();
    dialog.showModeless();
    if (!QTest::qWaitForWindowExposed(&dialog)) qFatal("exit confirmation not exposed");
    return dialog;
}

}  // namespace

// Each test creates its own TestLauncher; cleanup runs after every test function.
class TestExitConfirmation : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void asDesigned();
    void labelsLieOverTheFaces_data();
    void labelsLieOverTheFaces();
    void areas_data();
    void areas();
    void hideGoesIntoTheTrayAndDoesNotComeBack();
    void pressMoves_data();
    void pressMoves();
    void hiddenKeepsItsPlaceUnloadedComesBackCentred();
};

// Clears the application-wide style sheet and hides every top-level window, so each test starts
// with a plain look and nothing shown.
void TestExitConfirmation::cleanup() {
    qApp->setStyleSheet(QString());
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
}

// Under the start-up skin, as the launcher shows it.
void TestExitConfirmation::asDesigned() {
    // The skin is attached before the launcher is built, matching the order the comment above
    // describes for start-up.
    StyleSheetSkinEngine().SkinH_AttachEx(QStringLiteral(ZARVOK_LAUNCHER_DIR "/skin.she"), {});
    TestLauncher t;
    QWidget first;
    startWithTheLaunchersIcon(t, first);
    Form2& dialog = shownConfirmation(t);
    QCOMPARE(dialog.objectName(), u"Form2"_s);
    QCOMPARE(dialog.windowTitle(), u"系统提示"_s);
    QCOMPARE(dialog.size(), QSize(390, 175));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowType(), Qt::Tool);
    // The confirmation does not block other windows, unlike the application-modal about, feedback
    // and notice dialogs.
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QTRY_VERIFY(showsTheLaunchersIcon(dialog));
    QVERIFY(distanceFromScreenCentre(dialog) <= 1);
    QCOMPARE(dialog.picture().size(), QSize(391, 179));

    QCOMPARE(dialog.Label4->text(), u"您真的要退出游戏吗？"_s);
    QCOMPARE(dialog.Label4->font().pointSizeF(), 15.0);
    // At 15 points the question must be wider than 150 pixels, which shows the size took effect
    // when the text is measured.
    QVERIFY(dialog.Label4->fontMetrics().horizontalAdvance(dialog.Label4->text()) > 150);
    QCOMPARE(dialog.Label4->font().weight(), QFont::Normal);
    QVERIFY(dialog.Label4->alignment().testFlag(Qt::AlignLeft));
    // The three areas carry no text; what the user sees there is drawn in the picture.
    for (QLabel* area : {dialog.Label1, dialog.Label2, dialog.Label3})
        QVERIFY(area->text().isEmpty());

    // Nothing of the empty labels covers the drawn "×" and faces.
    const QImage shown = dialog.grab().toImage();
    const QImage picture = dialog.picture().toImage();
    for (QLabel* area : {dialog.Label1, dialog.Label2, dialog.Label3}) {
        // QRect::center for Label1 (360, 0, 33, 25) gives (376, 12), inside the drawn "×", where
        // an opaque label would change the grabbed colour.
        const QPoint p = area->geometry().center();
        QCOMPARE(shown.pixelColor(p), picture.pixelColor(p));
    }
}

void TestExitConfirmation::labelsLieOverTheFaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("×") << "Label1" << QRect(360, 0, 33, 25);
    QTest::newRow("直接退出") << "Label2" << QRect(208, 136, 65, 33);
    QTest::newRow("隐藏游戏") << "Label3" << QRect(296, 136, 73, 33);
    QTest::newRow("question") << "Label4" << QRect(96, 48, 209, 73);
}

void TestExitConfirmation::labelsLieOverTheFaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    TestLauncher t;
    Form2& dialog = shownConfirmation(t);
    auto* label = dialog.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), place);
    QVERIFY(label->isVisible());
}

// Each row gives the effect of one left click: whether Form2 is unloaded, how many times the
// launcher ended, whether Form1 stays shown, and the tray calls recorded.
void TestExitConfirmation::areas_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("unloaded");
    QTest::addColumn<int>("ends");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<QStringList>("tray");
    QTest::newRow("× closes") << "Label1" << true << 0 << true << QStringList();
    // 直接退出 leaves the confirmation loaded and ends the launcher once.
    QTest::newRow("直接退出 ends at once") << "Label2" << false << 1 << true << QStringList();
    // 隐藏游戏 unloads the confirmation, hides Form1 and adds exactly one tray icon.
    QTest::newRow("隐藏游戏 hides into the icon")
        << "Label3" << true << 0 << false << QStringList{u"add Form1 1 Zarvok简洁登陆器"_s};
}

void TestExitConfirmation::areas() {
    QFETCH(QString, label);
    QFETCH(bool, unloaded);
    QFETCH(int, ends);
    QFETCH(bool, mainShown);
    QFETCH(QStringList, tray);
    TestLauncher t;
    // Form1 is shown first so the test can observe whether a click hides it.
    Form1& form = t.forms().get<Form1>();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Form2& dialog = shownConfirmation(t);

    QTest::mouseClick(dialog.findChild<QLabel*>(label), Qt::LeftButton);

    QCOMPARE(!t.forms().exists<Form2>(), unloaded);
    QCOMPARE(t.endCount, ends);
    QCOMPARE(form.isVisible(), mainShown);
    QCOMPARE(t.fake.tray.calls, tray);
    // None of the three areas may show a message box.
    QVERIFY(t.fake.messages.shown.empty());
}

void TestExitConfirmation::hideGoesIntoTheTrayAndDoesNotComeBack() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    form.show();
    Form2& dialog = shownConfirmation(t);
    QTest::mouseClick(dialog.Label3, Qt::LeftButton);
    // A left double-click on the tray icon brings Form1 back. The confirmation must not come back
    // with it, and the tray sees the add plus one more call.
    t.fake.tray.activate(TrayIcon::Activation::LeftDoubleClick);
    QVERIFY(form.isVisible());
    QVERIFY(!t.forms().exists<Form2>());
    QCOMPARE(t.fake.tray.calls.size(), 2);
}

void TestExitConfirmation::pressMoves_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    // Five targets times three buttons makes fifteen rows. The background and the question label
    // move the dialog; the three clickable areas do not.
    for (const auto& [name, button] :
         {std::pair{"left", Qt::LeftButton}, std::pair{"right", Qt::RightButton},
          std::pair{"middle", Qt::MiddleButton}}) {
        QTest::addRow("background, %s", name) << "Form2" << button << true;
        QTest::addRow("question, %s", name) << "Label4" << button << true;
        QTest::addRow("×, %s", name) << "Label1" << button << false;
        QTest::addRow("直接退出, %s", name) << "Label2" << button << false;
        QTest::addRow("隐藏游戏, %s", name) << "Label3" << button << false;
    }
}

// Released away from the area, so that nothing is clicked.
void TestExitConfirmation::pressMoves() {
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    TestLauncher t;
    Form2& dialog = shownConfirmation(t);
    // The target "Form2" stands for the dialog itself, pressed at its bare point; any other target
    // is a child label, pressed at its centre.
    QWidget* widget = target == u"Form2" ? &dialog : dialog.findChild<QWidget*>(target);
    const QPoint at = widget == &dialog ? QPoint(20, 150) : widget->rect().center();
    // Guards the premise: if a child covered (20, 150), the background rows would press that child
    // instead.
    QCOMPARE(dialog.childAt(20, 150), nullptr);
    QTest::mousePress(widget, button, {}, at);
    // Releasing at (-5, -5), outside the widget, keeps the press from counting as a click on the
    // area.
    QTest::mouseRelease(widget, button, {}, QPoint(-5, -5));
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form2 move"_s).size(), moves ? 1 : 0);
    // A press on any target must neither unload the confirmation nor end the launcher.
    QVERIFY(t.forms().exists<Form2>());
    QCOMPARE(t.endCount, 0);
}

void TestExitConfirmation::hiddenKeepsItsPlaceUnloadedComesBackCentred() {
    TestLauncher t;
    Form2& dialog = shownConfirmation(t);
    const QPoint away = dialog.pos() + QPoint(-150, 90);
    dialog.move(away);
    // Hiding keeps the instance and its position, so showing it again returns it where it was
    // left.
    dialog.hide();  // as the minimize and the floating mode do
    dialog.showModeless();
    QCOMPARE(dialog.pos(), away);

    QTest::mouseClick(dialog.Label1, Qt::LeftButton);
    QVERIFY(!t.forms().exists<Form2>());
    // "×" unloads the confirmation, so the next one is a new instance and is centred again.
    QVERIFY(distanceFromScreenCentre(shownConfirmation(t)) <= 1);
}

QTEST_MAIN(TestExitConfirmation)
#include "test_exit_confirmation.moc"
