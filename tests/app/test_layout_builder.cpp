// The control table builder: places in both units, stacking and tab order from the table.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#include "TestLauncher.h"
#include "app/LayoutBuilder.h"
#include "platform/controls/TabControl.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

// Place must be registered as a metatype so that QTest::addColumn and QFETCH can carry it through
// the data table of rowLandsAtItsPlace.
Q_DECLARE_METATYPE(zarvok::Place)

class TestLayoutBuilder : public QObject {
    Q_OBJECT
  private slots:
    void rowLandsAtItsPlace_data() {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("pixels") << pixels(24, 216, 121, 25) << QRect(24, 216, 121, 25);
        // Twips convert at 15 per pixel: 9360/15 = 624, 360/15 = 24, 1575/15 = 105 and 255/15 =
        // 17.
        QTest::newRow("twips") << twips(9360, 360, 1575, 255) << QRect(624, 24, 105, 17);
        // Each value is rounded to the nearest pixel on its own: 112/15 ≈ 7.47 gives 7, 337/15 ≈
        // 22.47 gives 22, and 30/15 gives exactly 2.
        QTest::newRow("twips round down") << twips(112, 337, 15, 30) << QRect(7, 22, 1, 2);
        // 113/15 ≈ 7.53 gives 8 and 8/15 ≈ 0.53 gives 1, while 7/15 ≈ 0.47 gives 0. The width
        // comes from its own twips, not from where the right edge lands.
        QTest::newRow("twips round up") << twips(113, 338, 8, 7) << QRect(8, 23, 1, 0);
    }
    void rowLandsAtItsPlace() {
        QFETCH(Place, place);
        QFETCH(QRect, expected);
        TestLauncher t;
        QWidget window;
        LayoutBuilder layout(&window, t.launcher.context());
        // Frame1 is listed before Command1, so it exists when Command1 names it as its container.
        layout.build(
            {{.name = u"Frame1"_s, .kind = ControlKind::Label, .place = pixels(10, 20, 300, 200)},
             {.name = u"Command1"_s,
              .kind = ControlKind::Button,
              .container = u"Frame1"_s,
              .place = place,
              .caption = u"确定"_s}});
        auto* button = layout.get<QPushButton>(u"Command1"_s);
        QCOMPARE(button->objectName(), u"Command1"_s);
        // A row with a container is parented to that container's widget, so the expected geometry
        // is relative to Frame1 and not to the window.
        QCOMPARE(button->parentWidget(), layout.widget(u"Frame1"_s));
        QCOMPARE(button->geometry(), expected);
        QCOMPARE(button->text(), u"确定"_s);
    }

    // The first row of a container is in front; the tab order follows the indexes, not the
    // rows, and leaves out controls that take no focus and rows without an index.
    void stackingAndTabOrderFollowTheTable() {
        TestLauncher t;
        QWidget window;
        LayoutBuilder layout(&window, t.launcher.context());
        layout.build({
            {.name = u"Command3"_s,
             .kind = ControlKind::Button,
             .place = pixels(0, 0, 50, 20),
             .tabIndex = 2},
            {.name = u"Label1"_s,
             .kind = ControlKind::Label,
             .place = pixels(0, 0, 50, 20),
             .tabIndex = 1},
            {.name = u"Command1"_s,
             .kind = ControlKind::Button,
             .place = pixels(0, 0, 50, 20),
             .tabIndex = 0},
            {.name = u"Command2"_s,
             .kind = ControlKind::Button,
             .place = pixels(0, 0, 50, 20),
             .visible = false},
            {.name = u"Command4"_s,
             .kind = ControlKind::Button,
             .place = pixels(0, 0, 50, 20),
             .tabIndex = 3},
        });
        QStringList backToFront;
        // QWidget::children() lists siblings in stacking order, back first. The row listed first
        // should therefore come last here.
        for (QObject* child : window.children()) backToFront << child->objectName();
        // Rows run Command3 to Command4, so the reversed list puts the first row, Command3, in
        // front.
        QCOMPARE(backToFront,
                 QStringList({"Command4", "Command2", "Command1", "Label1", "Command3"}));
        // A row with visible = false is still built and named; it is only hidden.
        QVERIFY(!layout.widget(u"Command2"_s)->isVisibleTo(&window));

        auto* first = layout.get<QPushButton>(u"Command1"_s);
        // By index the order is Command1 (0), Label1 (1), Command3 (2), Command4 (3). The label
        // takes no focus and is skipped, and Command2 has no index, so it does not appear.
        QCOMPARE(first->nextInFocusChain()->objectName(), u"Command3"_s);
        QCOMPARE(first->nextInFocusChain()->nextInFocusChain()->objectName(), u"Command4"_s);
    }

    // The kinds the settings panel is made of, with their captions.
    void formControlsCarryTheirCaptions() {
        TestLauncher t;
        QWidget window;
        LayoutBuilder layout(&window, t.launcher.context());
        layout.build({
            {.name = u"Check1"_s,
             .kind = ControlKind::CheckBox,
             .place = pixels(24, 96, 81, 17),
             .caption = u"窗体前置"_s},
            {.name = u"默认"_s,
             .kind = ControlKind::OptionButton,
             .place = pixels(24, 120, 49, 17),
             .caption = u"默认"_s},
            {.name = u"Combo1"_s,
             .kind = ControlKind::ComboBox,
             .place = pixels(24, 144, 121, 20),
             .caption = u"甲|乙"_s},
            {.name = u"Text1"_s, .kind = ControlKind::TextBox, .place = pixels(24, 168, 121, 20)},
        });
        QCOMPARE(layout.get<QCheckBox>(u"Check1"_s)->text(), u"窗体前置"_s);
        QCOMPARE(layout.get<QRadioButton>(u"默认"_s)->text(), u"默认"_s);
        // A combo box's caption is split at '|' into its items, so "甲|乙" gives two entries.
        QCOMPARE(layout.get<QComboBox>(u"Combo1"_s)->count(), 2);
        QCOMPARE(layout.get<QComboBox>(u"Combo1"_s)->itemText(1), u"乙"_s);
        QCOMPARE(layout.get<QLineEdit>(u"Text1"_s)->geometry(), QRect(24, 168, 121, 20));
    }

    // A tab control's pages come from its caption; its rows show on their own page only.
    void rowsOfATabControlShowOnTheirPage() {
        TestLauncher t;
        QWidget window;
        // The font passed here is the default for rows that name none; Label1 overrides it.
        LayoutBuilder layout(&window, t.launcher.context(), ControlFont::Yahei9);
        layout.build({
            {.name = u"TabControl1"_s,
             .kind = ControlKind::TabControl,
             .place = pixels(0, 0, 200, 100),
             .caption = u"玩家1|玩家2"_s},
            {.name = u"Command1"_s,
             .kind = ControlKind::Button,
             .container = u"TabControl1"_s,
             .place = pixels(0, 0, 50, 20),
             .tab = 1},
            {.name = u"Label1"_s,
             .kind = ControlKind::Label,
             .place = pixels(0, 0, 50, 20),
             .font = ControlFont::Window},
        });
        // isVisible() is only true once every ancestor is shown, so the window must be shown
        // before the page checks.
        window.show();
        auto* tabs = layout.get<TabControl>(u"TabControl1"_s);
        QCOMPARE(tabs->tabBar()->count(), 2);
        QCOMPARE(tabs->tabBar()->tabText(1), u"玩家2"_s);
        // Command1 belongs to page 1 and the current page starts elsewhere, so the button stays
        // hidden until that page is chosen.
        QVERIFY(!layout.widget(u"Command1"_s)->isVisible());
        tabs->setCurrentTab(1);
        QVERIFY(layout.widget(u"Command1"_s)->isVisible());
        QCOMPARE(layout.widget(u"Command1"_s)->font().pointSizeF(), 9.0);
        // ControlFont::Window gives the row the window's own font instead of the builder's
        // default.
        QCOMPARE(layout.widget(u"Label1"_s)->font(), window.font());
    }
};

QTEST_MAIN(TestLayoutBuilder)
#include "test_layout_builder.moc"
