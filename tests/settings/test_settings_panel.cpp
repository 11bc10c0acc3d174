// The settings panel as a window: its layout and first values, the menu and its page
// switching, the title glyphs, dragging, the gear that opens it, and what it keeps while
// hidden.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include "TestLauncher.h"
#include "main_window/Form1.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"
#include "settings/Form6.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

// The store whose picture a menu control shows, by name: the same pixels (a control may read
// the store's file itself).
QString lookOf(const Form6& panel, const ImageControl* control) {
    // Each store is compared by its converted image, not by pixmap identity, so a control that
    // loaded the same file on its own still matches. The first store in this order whose pixels
    // match decides the answer.
    for (ImageControl* store :
         {panel.Image4, panel.Image5, panel.Image6, panel.Image7, panel.Image8, panel.Image9,
          panel.Image10, panel.Image11, panel.Image15})
        if (store->picture().toImage() == control->picture().toImage()) {
            // Matching pixels on a control whose size differs from the picture give "wrong size"
            // rather than the store's name, so a stretched or cut look fails the row that expects
            // that store.
            if (control->size() != store->picture().size()) return u"wrong size"_s;
            return store->objectName();
        }
    // No store matched, for instance when the control shows a blank picture or one that none of
    // the nine stores holds.
    return u"none"_s;
}

// Joins the three menu controls in a fixed order: header, first tab, second tab. A new panel gives
// "Image4 Image5 Image6", and every looks column in the data rows is written in this order.
QString looks(const Form6& panel) {
    return lookOf(panel, panel.Image13) + u" "_s + lookOf(panel, panel.Image12) + u" "_s +
           lookOf(panel, panel.Image14);
}

// Fixture for the tests that need the panel on screen: it takes the panel from the launcher's
// forms, shows it and waits until it is exposed. Each use builds a fresh launcher and panel, so no
// row inherits another row's state.
struct ShownPanel {
    // panel is bound from t's forms, which works only because t is declared above panel and so is
    // built first. Swapping the two fields would call forms() on a launcher not yet built.
    ShownPanel() : panel(t.forms().get<Form6>()) {
        panel.show();
        // If this fails, QVERIFY records the failure and returns from the constructor early, so
        // the calls list below is not cleared in that case.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Whatever showing the window asked of the window effects is dropped, so later checks for
        // "Form6 move" see only what the test itself did.
        t.fake.windowEffects.calls.clear();
    }
    // "surface" means the panel itself; any other name is looked up among all descendants by
    // object name, giving null when none has it.
    QWidget* control(const QString& name) const {
        return name == "surface"_L1 ? static_cast<QWidget*>(&panel)
                                    : panel.findChild<QWidget*>(name);
    }
    // A bare point of the panel's surface, clear of every control.
    static QPoint surfacePoint() { return {300, 20}; }
    // Moves to the fixed bare point, to a point of Image3 clear of the tabs, or otherwise to the
    // centre of the named control.
    void moveTo(const QString& name) const {
        if (name == "surface"_L1)
            QTest::mouseMove(&panel, surfacePoint());
        else if (name == "Image3"_L1)  // the part of the menu background no tab covers
            QTest::mouseMove(panel.Image3, {56, 160});
        else
            QTest::mouseMove(control(name));
    }

    // Owns the forms and the fakes the tests read, such as the recorded window effects and
    // attached skins; declared first so panel can be bound from it.
    TestLauncher t;
    Form6& panel;
};

}  // namespace

// Each slot ending in _data feeds rows to the slot of the same name without the suffix. QtTest
// runs that slot once per row.
class TestSettingsPanel : public QObject {
    Q_OBJECT
  private slots:
    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void newPanelShowsTheDefaults();
    void gearOpensThePanelModally();
    void menuLooksAndPages_data();
    void menuLooksAndPages();
    void titleGlyphsLightUpAndAct();
    void dragsFromSurfaceAndTitleOnly_data();
    void dragsFromSurfaceAndTitleOnly();
    void thumbnailSelectsNothing();
    void keepsEverythingWhileHidden();
    void keyboardWalksThePanelsControls();
};

// Each row names a control by object name, the object name of its direct parent, and its geometry
// in that parent's coordinates.
void TestSettingsPanel::controlsSitWhereDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    QTest::newRow("还原") << u"Command5"_s << u"Form6"_s << QRect(24, 384, 57, 25);
    QTest::newRow("应用") << u"Command4"_s << u"Form6"_s << QRect(496, 384, 73, 25);
    QTest::newRow("确定") << u"Command2"_s << u"Form6"_s << QRect(288, 384, 73, 25);
    // The appearance page is itself a row, so both its place on the panel and the places of its
    // controls inside it are checked.
    QTest::newRow("Picture2") << u"Picture2"_s << u"Form6"_s << QRect(184, 40, 385, 337);
    QTest::newRow("menu header") << u"Image13"_s << u"Form6"_s << QRect(24, 40, 145, 31);
    QTest::newRow("menu background") << u"Image3"_s << u"Form6"_s << QRect(24, 40, 144, 336);
    QTest::newRow("close glyph") << u"aicAlphaImage1"_s << u"Form6"_s << QRect(568, 0, 30, 23);
    QTest::newRow("minimise hover") << u"Image2"_s << u"Form6"_s << QRect(536, 0, 30, 23);
    QTest::newRow("title") << u"Label1"_s << u"Form6"_s << QRect(8, 8, 81, 25);
    // Rows from here use the page containers' own coordinates, so Check3 at (208, 72) is measured
    // from Picture1's corner, not the panel's.
    QTest::newRow("Check3") << u"Check3"_s << u"Picture1"_s << QRect(208, 72, 129, 17);
    QTest::newRow("Check7") << u"Check7"_s << u"Picture1"_s << QRect(32, 136, 129, 17);
    QTest::newRow("Combo3") << u"Combo3"_s << u"Picture1"_s << QRect(152, 264, 129, 20);
    QTest::newRow("Label8") << u"Label8"_s << u"Picture1"_s << QRect(32, 304, 321, 17);
    QTest::newRow("Combo1") << u"Combo1"_s << u"Picture2"_s << QRect(88, 8, 113, 20);
    // The thumbnail at y 248 with height 60 ends at 308, just above the 都市 option that starts at y
    // 312.
    QTest::newRow("都市 thumbnail") << u"Image24"_s << u"Picture2"_s << QRect(264, 248, 110, 60);
    QTest::newRow("都市") << u"都市"_s << u"Picture2"_s << QRect(296, 312, 49, 17);
    QTest::newRow("海洋") << u"海洋"_s << u"Picture2"_s << QRect(40, 224, 49, 17);
}

// The panel is taken but never shown, so the rows check the designed geometry before any showing
// can change it.
void TestSettingsPanel::controlsSitWhereDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    TestLauncher t;
    Form6& panel = t.forms().get<Form6>();
    auto* control = panel.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // Compares only the direct parent's name, so a control moved into a nested widget fails here
    // even if its rectangle is unchanged.
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), place);
}

void TestSettingsPanel::newPanelShowsTheDefaults() {
    ShownPanel s;
    Form6& panel = s.panel;
    // The close glyph at x 568 with width 30 ends at 598, the panel's full width, so it sits flush
    // with the right edge.
    QCOMPARE(panel.size(), QSize(598, 420));
    // With no system frame, the title glyphs and the dragging tested below are the panel's only
    // way to close, minimise and move.
    QVERIFY(panel.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(panel.windowTitle(), u"设置面板"_s);
    QCOMPARE(panel.Label1->text(), u"设置面板"_s);
    QCOMPARE(panel.Label1->font().pointSizeF(), 10.5);
    QCOMPARE(panel.Label4->font().pointSizeF(), 12.0);
    QCOMPARE(panel.Check1->font().pointSizeF(), 9.0);
    QCOMPARE(panel.Label8->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Checks the background picture's own size, which differs from the 598 x 420 window size
    // checked above.
    QCOMPARE(panel.picture().size(), QSize(1174, 660));

    QVERIFY(panel.Picture1->isVisible());
    QVERIFY(!panel.Picture2->isVisible());
    QCOMPARE(looks(panel), u"Image4 Image5 Image6"_s);
    // The hover looks of both glyphs stay hidden until the pointer enters a glyph.
    QVERIFY(!panel.Image1->isVisible());
    QVERIFY(!panel.Image2->isVisible());
    // All seven check boxes start unticked; the object name goes into the message so a failure
    // names the box.
    for (QCheckBox* box : {panel.Check1, panel.Check2, panel.Check3, panel.Check4, panel.Check5,
                           panel.Check6, panel.Check7})
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(panel.OptionDefault->isChecked());
    // The default option carries the object name 默认, the way 都市 and 海洋 serve as object names in
    // the layout rows.
    QCOMPARE(panel.OptionDefault->objectName(), u"默认"_s);
    QCOMPARE(panel.OptionCity->text(), u"都市"_s);
    QCOMPARE(panel.Combo1->currentText(), u"初始默认"_s);
    QCOMPARE(panel.Combo2->currentText(), u"V"_s);
    QCOMPARE(panel.Combo3->currentText(), u"B"_s);
    QStringList skins;
    for (int i = 0; i < panel.Combo1->count(); ++i) skins << panel.Combo1->itemText(i);
    // Comparing whole lists checks both the count, eleven skins, and their order in the combo box.
    QCOMPARE(skins, (QStringList{u"初始默认"_s, u"酷黑"_s, u"中国红"_s, u"迅雷看看"_s, u"QQ2008"_s,
                                 u"QQ2009"_s, u"QQ影音"_s, u"积木"_s, u"Win7"_s, u"Win8"_s,
                                 u"Office2007"_s}));
    // Tab order: Command3 comes right after Command2 in the focus chain.
    QCOMPARE(panel.Command2->nextInFocusChain(), panel.Command3);
}

// Started as the launcher starts, so the panel's icon is the one the launcher gives.
void TestSettingsPanel::gearOpensThePanelModally() {
    TestLauncher t;
    Form1& main = t.forms().get<Form1>();
    // The helper starts the main window as the launcher would, so the panel can later be checked
    // for the same icon.
    startWithTheLaunchersIcon(t, main);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // exists is used here rather than get, because get hands back a panel even when none was
    // opened, as ShownPanel relies on.
    QVERIFY(!t.forms().exists<Form6>());
    // aicAlphaImage8 on the main window is the gear this test clicks.
    QTest::mouseClick(main.aicAlphaImage8, Qt::LeftButton);
    QVERIFY(t.forms().exists<Form6>());
    Form6& panel = t.forms().get<Form6>();
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.windowModality(), Qt::ApplicationModal);
    // QTRY retries until the icon appears or the default timeout ends, so an icon set after
    // showing still passes.
    QTRY_VERIFY(showsTheLaunchersIcon(panel));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The centre may differ from the screen's by one pixel, allowing for rounding when sizes are
    // odd, e.g. a screen 1365 wide has its centre at 682.
    QVERIFY(qAbs(panel.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(panel.geometry().center().y() - screen.center().y()) <= 1);

    // Command3 hides the panel. The second gear click below must then show the same object again.
    panel.Command3->click();
    QVERIFY(!panel.isVisible());
    QTest::mouseClick(main.aicAlphaImage8, Qt::LeftButton);
    QVERIFY(panel.isVisible());
    QCOMPARE(&t.forms().get<Form6>(), &panel);  // the same panel, only hidden in between
}

void TestSettingsPanel::menuLooksAndPages_data() {
    // Steps run in list order; "press" leaves the button down, and "click" presses and releases.
    QTest::addColumn<QStringList>("steps");  // "move X", "press X", "click X"
    QTest::addColumn<QString>("looks");      // what Image13, Image12, Image14 show
    QTest::addColumn<int>("page");
    // Every row starts from a freshly shown panel, so each list begins on page 1 with the resting
    // looks.
    QTest::newRow("new panel") << QStringList() << u"Image4 Image5 Image6"_s << 1;
    QTest::newRow("外观设置 chosen")
        << QStringList{u"move Image14"_s, u"click Image14"_s} << u"Image4 Image8 Image7"_s << 2;
    QTest::newRow("常规设置 chosen again")
        << QStringList{u"click Image14"_s, u"move Image12"_s, u"click Image12"_s}
        << u"Image4 Image5 Image6"_s << 1;
    // Hovering the second tab while page 1 is chosen gives it Image10, and the page stays 1.
    QTest::newRow("other tab under the pointer")
        << QStringList{u"move Image14"_s} << u"Image4 Image5 Image10"_s << 1;
    QTest::newRow("other tab under the pointer, appearance page")
        << QStringList{u"click Image14"_s, u"move Image12"_s} << u"Image4 Image9 Image7"_s << 2;
    // A press on the first tab while page 2 is chosen changes that tab's look to Image5 but not
    // the page.
    QTest::newRow("pressed on the other tab")
        << QStringList{u"click Image14"_s, u"move Image12"_s, u"press Image12"_s}
        << u"Image4 Image5 Image7"_s << 2;
    // Leaving the tab for the header puts the tab back to Image6 and gives the header Image11.
    QTest::newRow("header under the pointer")
        << QStringList{u"move Image14"_s, u"move Image13"_s} << u"Image11 Image5 Image6"_s << 1;
    QTest::newRow("header pressed")
        << QStringList{u"move Image13"_s, u"press Image13"_s} << u"Image15 Image5 Image6"_s << 1;
    // The uncovered part of the menu background shows the resting looks, as if the pointer had
    // left the menu.
    QTest::newRow("menu background")
        << QStringList{u"move Image14"_s, u"move Image3"_s} << u"Image4 Image5 Image6"_s << 1;
    QTest::newRow("menu background, appearance page")
        << QStringList{u"click Image14"_s, u"move Image12"_s, u"move Image3"_s}
        << u"Image4 Image8 Image7"_s << 2;
    // Moving to the bare surface after hovering both header and tab leaves the resting looks of
    // page 2.
    QTest::newRow("surface resets the looks")
        << QStringList{u"click Image14"_s, u"move Image13"_s, u"move Image12"_s, u"move surface"_s}
        << u"Image4 Image8 Image7"_s << 2;
    // Releasing on the header keeps its pressed look Image15 and leaves page 1 chosen.
    QTest::newRow("header clicked: no action")
        << QStringList{u"move Image13"_s, u"click Image13"_s} << u"Image15 Image5 Image6"_s << 1;
}

void TestSettingsPanel::menuLooksAndPages() {
    QFETCH(QStringList, steps);
    QFETCH(QString, looks);
    QFETCH(int, page);
    ShownPanel s;
    QWidget* held = nullptr;  // let go at the end, so no button stays down for the next row
    for (const QString& step : steps) {
        // section splits at the first space: "click Image14" gives "click" and "Image14", and a
        // name holding spaces would stay whole.
        const QString what = step.section(u' ', 0, 0);
        const QString name = step.section(u' ', 1);
        if (what == "move"_L1) {
            s.moveTo(name);
        } else {
            QWidget* target = s.control(name);
            // The pointer is moved onto the control before pressing, so hover-driven looks are in
            // place when the press arrives.
            QTest::mouseMove(target);
            QTest::mousePress(target, Qt::LeftButton);
            held = target;
            if (what == "click"_L1) {
                QTest::mouseRelease(target, Qt::LeftButton);
                held = nullptr;
            }
        }
    }
    // The global scope is named because the local looks string hides the helper of the same name.
    QCOMPARE(::looks(s.panel), looks);
    QCOMPARE(s.panel.Picture1->isVisible(), page == 1);
    QCOMPARE(s.panel.Picture2->isVisible(), page == 2);
    // No step in any menu row may start a window move.
    QCOMPARE(s.t.fake.windowEffects.callsMatching(u"Form6 move"_s), QStringList());
    // The held button is released only after the checks, so the pressed state is what was checked.
    if (held) QTest::mouseRelease(held, Qt::LeftButton);
}

void TestSettingsPanel::titleGlyphsLightUpAndAct() {
    ShownPanel s;
    Form6& panel = s.panel;
    QTest::mouseMove(panel.aicAlphaImage1);
    QVERIFY(panel.Image1->isVisible());
    QVERIFY(!panel.Image2->isVisible());
    // The point (580, 10) lies inside the close glyph's rectangle (568, 0, 30, 23), and Image1 is
    // the child found there, so a click lands on the hover look.
    QCOMPARE(panel.childAt(580, 10), panel.Image1);  // the hover look takes the click
    QTest::mouseMove(panel.aicAlphaImage2);
    QVERIFY(panel.Image2->isVisible());
    QVERIFY(!panel.Image1->isVisible());
    // The bare surface hides both hover looks again.
    s.moveTo(u"surface"_s);
    QVERIFY(!panel.Image1->isVisible());
    QVERIFY(!panel.Image2->isVisible());

    QTest::mouseMove(panel.aicAlphaImage2);
    QTest::mouseClick(panel.Image2, Qt::LeftButton);
    // Minimised but still counted as visible.
    QVERIFY(panel.isMinimized());
    QVERIFY(panel.isVisible());
    // Hidden while minimised (the main window going to the tray does that): the next showing
    // is a normal window again.
    panel.hide();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The showing after hide brings back a normal window, not a minimised one.
    QVERIFY(!panel.isMinimized());

    QTest::mouseMove(panel.aicAlphaImage1);
    QTest::mouseClick(panel.Image1, Qt::LeftButton);
    QVERIFY(!panel.isVisible());
    // Closing with the glyph attaches no skin.
    QCOMPARE(s.t.fake.skin.attached.size(), 0);  // closing applies nothing
}

// Any button on the bare surface or the title starts a move; a press on a page, label or menu part
// never does.
void TestSettingsPanel::dragsFromSurfaceAndTitleOnly_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("surface, left") << u"surface"_s << Qt::LeftButton << true;
    QTest::newRow("surface, right") << u"surface"_s << Qt::RightButton << true;
    QTest::newRow("title") << u"Label1"_s << Qt::LeftButton << true;
    QTest::newRow("title, middle") << u"Label1"_s << Qt::MiddleButton << true;
    QTest::newRow("general page") << u"Picture1"_s << Qt::LeftButton << false;
    QTest::newRow("page label") << u"Label4"_s << Qt::LeftButton << false;
    QTest::newRow("menu header") << u"Image13"_s << Qt::LeftButton << false;
    QTest::newRow("menu tab") << u"Image14"_s << Qt::LeftButton << false;
    QTest::newRow("menu background") << u"Image3"_s << Qt::LeftButton << false;
}

void TestSettingsPanel::dragsFromSurfaceAndTitleOnly() {
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    ShownPanel s;
    QWidget* control = s.control(target);
    // (5, 5) lies inside each of these controls; the surface and Image3 swap in points clear of
    // the controls in front of them.
    QPoint point(5, 5);
    if (target == "surface"_L1) point = ShownPanel::surfacePoint();
    if (target == "Image3"_L1) point = {56, 160};  // clear of the tabs in front of it
    QTest::mousePress(control, button, {}, point);
    // A moving target must record exactly one "Form6 move" at the press, before any release.
    QCOMPARE(s.t.fake.windowEffects.callsMatching(u"Form6 move"_s),
             moves ? QStringList{u"Form6 move"_s} : QStringList());
    QTest::mouseRelease(control, button, {}, point);
}

void TestSettingsPanel::thumbnailSelectsNothing() {
    ShownPanel s;
    // The thumbnail lives on the appearance page, so that page is chosen first.
    QTest::mouseClick(s.panel.Image14, Qt::LeftButton);
    QTest::mouseClick(s.panel.Image17, Qt::LeftButton);
    // Clicking a thumbnail leaves the chosen option unchanged.
    QVERIFY(s.panel.OptionDefault->isChecked());
    QVERIFY(!s.panel.OptionBamboo->isChecked());
    QTest::mouseClick(s.panel.OptionBamboo, Qt::LeftButton);
    QVERIFY(s.panel.OptionBamboo->isChecked());
    // Clicking the option itself ticks it, and the group unticks the default.
    QVERIFY(!s.panel.OptionDefault->isChecked());
}

// Closed with the glyph, with nothing applied: the next showing finds the panel as it was
// left, page and all, and the load step does not run again.
void TestSettingsPanel::keepsEverythingWhileHidden() {
    ShownPanel s;
    Form6& panel = s.panel;
    QTest::mouseClick(panel.Image14, Qt::LeftButton);
    // Values are set directly, not through the mouse, so only what is kept over hiding is tested.
    panel.Combo1->setCurrentText(u"QQ影音"_s);
    panel.Combo2->setCurrentText(u"R"_s);
    panel.OptionLandscape->setChecked(true);
    panel.Check3->setChecked(true);
    QTest::mouseMove(panel.aicAlphaImage1);
    QTest::mouseClick(panel.Image1, Qt::LeftButton);
    QVERIFY(!panel.isVisible());

    // The forms hand back the same object, not a new panel.
    QCOMPARE(&s.t.forms().get<Form6>(), &panel);
    panel.show();
    // The appearance page chosen before hiding is still the visible one.
    QVERIFY(panel.Picture2->isVisible());
    QCOMPARE(panel.Combo1->currentText(), u"QQ影音"_s);
    QCOMPARE(panel.Combo2->currentText(), u"R"_s);
    QVERIFY(panel.OptionLandscape->isChecked());
    QVERIFY(panel.Check3->isChecked());
    // Nothing was attached, since closing applies nothing.
    QCOMPARE(s.t.fake.skin.attached, QStringList());
}

// The panel keeps full keyboard use, while the main window's controls take no focus: Tab and
// Shift+Tab walk the panel's own controls, and Space works the one that has the focus.
void TestSettingsPanel::keyboardWalksThePanelsControls() {
    ShownPanel s;
    Form1& main = s.t.forms().get<Form1>();
    // The main window is shown behind the panel, so Tab could in principle wander into it.
    main.show();
    s.panel.raise();
    s.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.panel));
    QWindow* window = s.panel.windowHandle();
    QList<QWidget*> reached;
    // Twelve Tab presses, each of which must leave the focus on a control inside the panel.
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(window, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && s.panel.isAncestorOf(focused),
                 qPrintable(focused ? focused->objectName() : u"nothing"_s));
        if (!reached.contains(focused)) reached << focused;
    }
    // At least four different controls must have been reached, so Tab cannot be stuck on one.
    QVERIFY2(reached.size() >= 4, qPrintable(QString::number(reached.size())));
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(window, Qt::Key_Tab);
    // Shift+Tab right after Tab must bring the focus back to where it was.
    QTest::keyClick(window, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);

    // Space ticks a check box that Tab reached.
    QCheckBox* box = nullptr;
    // Takes the first check box in the order Tab reached them.
    for (QWidget* w : reached)
        if (!box) box = qobject_cast<QCheckBox*>(w);
    QVERIFY(box);
    while (QApplication::focusWidget() != box) QTest::keyClick(window, Qt::Key_Tab);
    const bool ticked = box->isChecked();
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(box->isChecked(), !ticked);
}

QTEST_MAIN(TestSettingsPanel)
#include "test_settings_panel.moc"
