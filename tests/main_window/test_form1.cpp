// The main window as it starts: layout, fade-in, rounded corners, skin, close and fade-out.
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <optional>

#include "Form1Driver.h"
#include "LauncherFolder.h"
#include "TestLauncher.h"
#include "app/Launcher.h"
#include "dialogs/Form2.h"
#include "main_window/Form1Layout.h"
#include "platform/QtWindowEffects.h"
#include "platform/StyleSheetSkinEngine.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

QStringList alphaCalls(const FakeWindowEffects& effects) {
    QStringList out;
    for (const QString& call : effects.calls)
        if (call.startsWith(u"Form1 alpha"_s) || call.startsWith(u"Form1 layered"_s))
            out << call.mid(6);
    return out;
}

QStringList expectedFadeIn() {
    QStringList out{u"layered on"_s, u"alpha 0"_s};
    for (int alpha = 10; alpha <= 250; alpha += 5) out << u"alpha %1"_s.arg(alpha);
    out << u"layered off"_s;
    return out;
}

// One visible part of the main window, on the window: a control of its layout table (not a
// container of others) with the place the table designs for it, or a tab header.
struct DrawnPart {
    QString name;
    QRect onWindow;
    std::optional<QRect> designed;
};

// The place a row of the table designs, on the window: its place in its container, moved by
// the containers' designed places.
QRect designedOnWindow(const QString& name) {
    for (const ControlRow& row : form1Layout()) {
        if (row.name != name) continue;
        const QRect place = row.place.toPixels();
        if (row.container.isEmpty()) return place;
        return place.translated(designedOnWindow(row.container).topLeft());
    }
    return {};
}

QList<DrawnPart> drawnParts(Form1& form) {
    QList<DrawnPart> parts;
    for (const ControlRow& row : form1Layout()) {
        if (row.kind == ControlKind::TabControl || row.kind == ControlKind::PictureBox) continue;
        auto* control = form.findChild<QWidget*>(row.name);
        if (!control || !control->isVisible()) continue;
        parts.append({row.name, QRect(control->mapTo(&form, QPoint(0, 0)), control->size()),
                      designedOnWindow(row.name)});
    }
    QTabBar* strip = form.TabControl1->tabBar();
    for (int tab = 0; tab < strip->count(); ++tab) {
        const QRect header = strip->tabRect(tab);
        parts.append({u"tab "_s + strip->tabText(tab),
                      QRect(strip->mapTo(&form, header.topLeft()), header.size()),
                      {}});
    }
    return parts;
}

// Pairs of visible parts that lie over each other where the layout does not put them so.
QStringList partsCoveringOthers(Form1& form) {
    const QList<DrawnPart> parts = drawnParts(form);
    QStringList covering;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        for (qsizetype j = i + 1; j < parts.size(); ++j) {
            const DrawnPart& a = parts[i];
            const DrawnPart& b = parts[j];
            if (!a.onWindow.intersects(b.onWindow)) continue;
            if (a.designed && b.designed && a.designed->intersects(*b.designed)) continue;
            covering << a.name + u" / "_s + b.name;
        }
    }
    return covering;
}

}  // namespace

class TestForm1 : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { qApp->setStyleSheet(QString()); }

    void controlsSitWhereDesigned_data();
    void controlsSitWhereDesigned();
    void startShowsOnlyTitleToolRowAndFirstTab();
    void loadNavigatesBothHiddenPanesAndAttachesTheSkin();
    void fadeInShowsTenToTwoHundredFiftyThenLeavesLayering();
    void panesStartUnseenOnceTheFadeEnds();
    void fullyTransparentWindowTakesNoClicks();
    void firstActivationFocusesNoControl();
    void closeRequestFadesOutAndEnds();
    void closeDuringFadeInReversesFromCurrentLevel();
    void secondCloseDuringFadeOutChangesNothing();
    void regionIsRebuiltOnEveryActivation();
    void missingSkinLeavesTheLookAndStartUpGoesOn();
    void noControlCoversAnother_data();
    void noControlCoversAnother();
    void tabsShowOnlyTheirOwnControls();
    void onTopSwitchMovesOnlyTheMainWindow();
    void pressOnTheBareBackgroundMoves_data();
    void pressOnTheBareBackgroundMoves();
    void backgroundPictureIsReplacedAtRunTime();
    void paneArtworkIsDrawnWhenItsTabShows();
    void tabStripFitsItsCaptionsInItsOwnFont();
};

// Places in pixels at 96 dpi, as designed (container client coordinates).
void TestForm1::controlsSitWhereDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Command11") << "Command11"
                               << "Form1" << QRect(736, 24, 65, 17);
    QTest::newRow("Command5") << "Command5"
                              << "Form1" << QRect(624, 24, 105, 17);
    QTest::newRow("TabControl1") << "TabControl1"
                                 << "Form1" << QRect(16, 24, 977, 601);
    QTest::newRow("Image4") << "Image4"
                            << "Form1" << QRect(952, 0, 43, 21);
    QTest::newRow("Label1") << "Label1"
                            << "Form1" << QRect(72, 0, 161, 17);
    QTest::newRow("aicAlphaImage8") << "aicAlphaImage8"
                                    << "Form1" << QRect(888, 0, 17, 17);
    QTest::newRow("Picture1") << "Picture1"
                              << "TabControl1" << QRect(8, 24, 961, 569);
    QTest::newRow("Picture2") << "Picture2"
                              << "TabControl1" << QRect(8, 24, 961, 569);
    QTest::newRow("Slider1") << "Slider1"
                             << "TabControl1" << QRect(264, 0, 289, 17);
    QTest::newRow("Image5") << "Image5"
                            << "TabControl1" << QRect(264, 0, 287, 13);
    QTest::newRow("Image6") << "Image6"
                            << "TabControl1" << QRect(272, 0, 273, 17);
    QTest::newRow("Command3") << "Command3"
                              << "TabControl1" << QRect(896, 0, 73, 17);
    QTest::newRow("WebBrowser1") << "WebBrowser1"
                                 << "Picture1" << QRect(0, 0, 985, 569);
    QTest::newRow("WebBrowser2") << "WebBrowser2"
                                 << "Picture2" << QRect(0, 0, 985, 585);
    QTest::newRow("aicAlphaImage3") << "aicAlphaImage3"
                                    << "Picture1" << QRect(408, 240, 165, 76);
    QTest::newRow("aicAlphaImage2") << "aicAlphaImage2"
                                    << "Picture2" << QRect(408, 240, 165, 76);
}

void TestForm1::controlsSitWhereDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    QCOMPARE(form.size(), QSize(1008, 645));
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), place);
}

void TestForm1::startShowsOnlyTitleToolRowAndFirstTab() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.windowTitle(), u"Zarvok简洁登陆器V1.1"_s);
    QCOMPARE(form.Label1->text(), u"Zarvok简洁登陆器1.2"_s);
    QCOMPARE(form.Label1->font().pointSizeF(), 10.5);
    QCOMPARE(form.Command5->font().pointSizeF(), 9.0);
    QCOMPARE(form.Command12->font(), form.font());
    const std::pair<QPushButton*, QString> toolRow[] = {{form.Command9, u"清理系统垃圾"_s},
                                                        {form.Command8, u"清理IE缓存"_s},
                                                        {form.Command5, u"最小化到托盘（&V)"_s},
                                                        {form.Command11, u"截图（&B）"_s},
                                                        {form.Command10, u"悬浮模式"_s}};
    for (const auto& [button, caption] : toolRow) {
        QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
        QCOMPARE(button->text(), caption);
    }
    QCOMPARE(form.TabControl1->tabBar()->tabText(0), u"玩家1"_s);
    QCOMPARE(form.TabControl1->tabBar()->tabText(1), u"玩家2"_s);
    QCOMPARE(form.TabControl1->currentTab(), 0);

    const QList<QWidget*> seen{form.Picture1,       form.aicAlphaImage3, form.aicAlphaImage5,
                               form.aicAlphaImage6, form.aicAlphaImage7, form.aicAlphaImage8,
                               form.Image4,         form.Command3,       form.Command4,
                               form.Command6,       form.Slider1};
    const QList<QWidget*> unseen{form.WebBrowser1->widget(),
                                 form.WebBrowser2->widget(),
                                 form.aicAlphaImage4,
                                 form.Picture2,
                                 form.Command1,
                                 form.Command2,
                                 form.Command7,
                                 form.Slider2,
                                 form.Label6,
                                 form.Image1,
                                 form.Image2,
                                 form.Image3};
    for (QWidget* w : seen) QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    for (QWidget* w : unseen) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    QCOMPARE(form.aicAlphaImage6->toolTip(), u"关于软件"_s);

    // The on-top buttons exist but lie behind the tab control.
    for (QPushButton* hidden : {form.Command12, form.Command13}) {
        QWidget* top = form.childAt(hidden->geometry().center());
        QVERIFY(top && (top == form.TabControl1 || form.TabControl1->isAncestorOf(top)));
    }
    QCOMPARE(form.Slider1->minimum(), 0);
    QCOMPARE(form.Slider1->maximum(), 100);
    QCOMPARE(form.Slider2->value(), 50);
}

void TestForm1::loadNavigatesBothHiddenPanesAndAttachesTheSkin() {
    LauncherFolder folder(gameHostIni(u"game.example:8080"_s));
    TestLauncher t(folder.path());
    Form1& form = t.forms().get<Form1>();
    QCOMPARE(
        t.fake.skin.attached,
        QStringList{QDir::toNativeSeparators(folder.path() + u"/skin.she"_s) + QLatin1Char('|')});
    QCOMPARE(t.fake.windowEffects.calls,
             (QStringList{"Form1 layered on", "Form1 alpha 0", "Form1 shadow"}));
    // The panes start once the first frame is on screen, so the engine never delays it.
    for (int pane : {1, 2}) QVERIFY(t.fake.browsers.browser(pane)->navigations.isEmpty());
    form.show();
    const QUrl page(u"http://game.example:8080/play/play.html"_s);
    for (int pane : {1, 2}) {
        QTRY_COMPARE(t.fake.browsers.browser(pane)->navigations, QList<QUrl>{page});
        QVERIFY(t.fake.browsers.browser(pane)->isHidden());
    }
}

void TestForm1::fadeInShowsTenToTwoHundredFiftyThenLeavesLayering() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    QCOMPARE(form.Timer1->interval(), 5);
    QVERIFY(form.Timer1->isActive());
    tick(form, 49);
    QCOMPARE(form.fadeLevel(), short(250));
    QVERIFY(form.Timer1->isActive());
    tick(form, 5);  // the 50th tick ends the fade; the rest find the timer stopped
    QCOMPARE(alphaCalls(t.fake.windowEffects), expectedFadeIn());
    QCOMPARE(form.fadeLevel(), short(255));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(t.endCount, 0);
}

// Starting the browser engine holds the user interface thread; the panes start once the
// fade is over, so its steps come evenly, and load unseen.
void TestForm1::panesStartUnseenOnceTheFadeEnds() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    QVERIFY(showFirstFrame(form));
    const auto started = [&](int pane) {
        return !t.fake.browsers.browser(pane)->navigations.isEmpty();
    };
    while (form.fadeLevel() < 250) tick(form);
    QTest::qWait(50);
    QVERIFY(!started(1) && !started(2));
    tick(form, 1);
    QTRY_VERIFY(started(1) && started(2));
    QCOMPARE(form.fadeLevel(), short(255));
    for (int pane : {1, 2}) QVERIFY(t.fake.browsers.browser(pane)->isHidden());
}

// Until its first frame is on screen the shown window is fully transparent: a click there
// goes to what lies under it, and the window's controls never see it. The first fade step
// comes with the first frame.
void TestForm1::fullyTransparentWindowTakesNoClicks() {
    FakePlatform fake;
    QtWindowEffects effects;
    Platform platform = fake.with(effects);
    Launcher launcher(platform, QStringLiteral(ZARVOK_LAUNCHER_DIR));
    launcher.context().endLauncher = [] {};
    Form1& form = launcher.forms().get<Form1>();
    holdFadeTimer(form);
    form.show();
    QCOMPARE(form.windowOpacity(), 0.0);

    // A click on the close button as the window system delivers it.
    const auto clickCloseButton = [&] {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          form.Image4->mapTo(&form, form.Image4->rect().center()));
    };
    QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    clickCloseButton();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(50);
    QVERIFY(!launcher.forms().exists<Form2>());

    QTRY_VERIFY(form.Timer1->isActive());  // the first frame is on screen, with alpha 10
    QCOMPARE(form.fadeLevel(), short(10));
    QVERIFY(form.windowOpacity() > 0.0);
    QVERIFY(!form.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    clickCloseButton();
    QTRY_VERIFY(launcher.forms().exists<Form2>());
    launcher.forms().destroyAll();
}

// A control focused by the window's first activation would draw its focus frame right
// between the first frame and the fade. The window holds the focus. Its buttons, tabs,
// sliders and pictures are worked by the mouse: neither Tab nor a click gives one of them
// the focus, so Space and Enter press none of them.
void TestForm1::firstActivationFocusesNoControl() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    QVERIFY(showFirstFrame(form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // A Wayland compositor may hand over the keyboard a moment after the activation.
    QTRY_COMPARE(QApplication::focusWidget(), &form);
    for (QWidget* control : form.findChildren<QWidget*>())
        QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));

    QList<QSignalSpy*> clicks;
    for (QPushButton* button : form.findChildren<QPushButton*>())
        clicks << new QSignalSpy(button, &QPushButton::clicked);
    QTest::mouseClick(form.Command4, Qt::LeftButton);  // 刷新 on a closed pane: its message
    QTest::mouseClick(form.TabControl1->tabBar(), Qt::LeftButton, {},
                      form.TabControl1->tabBar()->tabRect(1).center());
    QCOMPARE(form.TabControl1->currentTab(), 1);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(&form, key);
        QCOMPARE(QApplication::focusWidget(), &form);
    }
    int clicked = 0;
    for (QSignalSpy* spy : clicks) clicked += int(spy->count());
    qDeleteAll(clicks);
    QCOMPARE(clicked, 1);  // the mouse's click on 刷新 alone
    QCOMPARE(t.fake.messages.texts(), QStringList{u"玩家1未开启，无法进行刷新！"_s});
    QCOMPARE(form.TabControl1->currentTab(), 1);
}

void TestForm1::closeRequestFadesOutAndEnds() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    QVERIFY(showFirstFrame(form));
    tick(form, 50);
    t.fake.windowEffects.calls.clear();

    QVERIFY(!form.close());  // the request is refused: the window stays and fades
    QVERIFY(form.isVisible());
    QCOMPARE(form.fadeStep(), short(-5));
    QVERIFY(form.Timer1->isActive());
    tick(form, 50);
    QStringList expected{u"layered on"_s};
    for (int alpha = 250; alpha >= 5; alpha -= 5) expected << u"alpha %1"_s.arg(alpha);
    QCOMPARE(alphaCalls(t.fake.windowEffects), expected);
    QCOMPARE(t.endCount, 0);
    tick(form);
    QCOMPARE(t.endCount, 1);
}

void TestForm1::closeDuringFadeInReversesFromCurrentLevel() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    tick(form, 19);  // alpha 100
    t.fake.windowEffects.calls.clear();
    form.close();
    tick(form, 3);
    QCOMPARE(alphaCalls(t.fake.windowEffects),
             (QStringList{"layered on", "alpha 95", "alpha 90", "alpha 85"}));
    tick(form, 16);
    QCOMPARE(t.endCount, 0);
    tick(form);
    QCOMPARE(t.endCount, 1);
}

void TestForm1::secondCloseDuringFadeOutChangesNothing() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    tick(form, 50);
    form.close();
    tick(form, 10);  // alpha 205
    form.close();
    QCOMPARE(form.fadeStep(), short(-5));
    QCOMPARE(form.fadeLevel(), short(205));
    tick(form);
    QCOMPARE(form.fadeLevel(), short(200));
}

void TestForm1::regionIsRebuiltOnEveryActivation() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    const QString region = u"Form1 region 1008x645 20x20"_s;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form1 region"_s), QStringList{region});

    QWidget other;  // another window of the launcher takes the activation, then gives it back
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form1 region"_s), (QStringList{region, region}));
}

// Without a usable skin.she the start says so in its one message, and the window fades in and
// loads both panes in the fallback look.
void TestForm1::missingSkinLeavesTheLookAndStartUpGoesOn() {
    LauncherFolder folder(gameHostIni(u"127.0.0.1:1"_s));  // no skin.she
    FakePlatform fake;
    StyleSheetSkinEngine realSkin;
    Platform platform = fake.with(realSkin);
    Launcher launcher(platform, folder.path());
    int ended = 0;
    launcher.context().endLauncher = [&ended] { ++ended; };
    QCOMPARE(realSkin.SkinH_AttachEx(folder.filePath(u"skin.she"_s), QString()),
             int(StyleSheetSkinEngine::Unreadable));

    Form1& form = launcher.forms().get<Form1>();
    QVERIFY(showFirstFrame(form));
    launcher.reportStartProblems(&form);  // as the start does
    tick(form, 50);
    QCOMPARE(qApp->styleSheet(), QString());
    QCOMPARE(alphaCalls(fake.windowEffects), expectedFadeIn());
    QVERIFY(form.isVisible());
    for (int pane : {1, 2}) QTRY_COMPARE(fake.browsers.browser(pane)->navigations.size(), 1);
    QCOMPARE(ended, 0);
    QCOMPARE(fake.messages.shown.size(), size_t(1));
    const QString text = fake.messages.shown[0].text;
    QVERIFY2(text.contains(u"无法使用皮肤文件 %1"_s.arg(
                 QDir::toNativeSeparators(folder.filePath(u"skin.she"_s)))),
             qPrintable(text));
}

// Every visible control stays where the layout puts it, with the start-up skin and in the
// fallback look: none covers another where the layout does not lay them over each other,
// and the tab headers keep to the strip's left end, clear of the tool buttons beside it.
void TestForm1::noControlCoversAnother_data() {
    QTest::addColumn<bool>("withSkin");
    QTest::newRow("fallback look, no skin.she") << false;
    QTest::newRow("start-up skin") << true;
}

void TestForm1::noControlCoversAnother() {
    QFETCH(bool, withSkin);
    LauncherFolder folder(gameHostIni(u"127.0.0.1:1"_s));
    if (withSkin)
        QVERIFY(QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/skin.she"),
                            folder.filePath(u"skin.she"_s)));
    FakePlatform fake;
    StyleSheetSkinEngine realSkin;
    Platform platform = fake.with(realSkin);
    Launcher launcher(platform, folder.path());
    launcher.context().endLauncher = [] {};
    Form1& form = launcher.forms().get<Form1>();
    QCOMPARE(qApp->styleSheet().isEmpty(), !withSkin);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const int tab : {0, 1}) {
        form.TabControl1->setCurrentTab(tab);
        QCOMPARE(partsCoveringOthers(form), QStringList());
    }
    // The check sees a header that runs under a tool button.
    form.Command9->move(
        form.TabControl1->mapTo(&form, form.TabControl1->tabBar()->tabRect(1).center()));
    QCOMPARE(partsCoveringOthers(form).size(), 1);
    launcher.forms().destroyAll();
}

void TestForm1::tabsShowOnlyTheirOwnControls() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    form.show();
    form.WebBrowser1->widget()->show();  // pane 1 open

    form.TabControl1->setCurrentTab(1);
    for (QWidget* w : QList<QWidget*>{form.Picture1, form.Command3, form.Command4, form.Slider1,
                                      form.Image5, form.Command6, form.WebBrowser1->widget()})
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    for (QWidget* w : QList<QWidget*>{form.Picture2, form.Command1, form.Command2, form.Command7,
                                      form.Slider2, form.Image6, form.aicAlphaImage1})
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));

    form.TabControl1->setCurrentTab(0);
    QVERIFY(form.WebBrowser1->widget()->isVisible());
    QVERIFY(!form.Picture2->isVisible());
}

// Other windows call the procedures; the hidden buttons run the same ones.
void TestForm1::onTopSwitchMovesOnlyTheMainWindow() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    form.Command12_Click();
    form.Command13_Click();
    form.Command12->click();
    form.Command13->click();
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form1 on-top"_s),
             QStringList(
                 {"Form1 on-top on", "Form1 on-top off", "Form1 on-top on", "Form1 on-top off"}));
    QCOMPARE(t.fake.windowEffects.calls.filter(u"on-top"_s).size(), 4);
}

void TestForm1::pressOnTheBareBackgroundMoves_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left on the border") << Qt::LeftButton << "Form1" << true;
    QTest::newRow("right on the border") << Qt::RightButton << "Form1" << true;
    QTest::newRow("middle on the border") << Qt::MiddleButton << "Form1" << true;
    QTest::newRow("left on a button") << Qt::LeftButton << "Command5" << false;
}

void TestForm1::pressOnTheBareBackgroundMoves() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, target);
    QFETCH(bool, moves);
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* widget = target == u"Form1" ? &form : form.findChild<QWidget*>(target);
    const QPoint at = widget == &form ? QPoint(5, 300) : widget->rect().center();
    QCOMPARE(form.childAt(5, 300), nullptr);  // the strip left of the tab control is bare
    QTest::mousePress(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form1 move"_s).size(), moves ? 1 : 0);
}

void TestForm1::backgroundPictureIsReplacedAtRunTime() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    QVERIFY(!form.picture().isNull());
    QPixmap plain(40, 30);
    plain.fill(Qt::red);
    form.setPicture(plain);
    const QImage look = form.grab().toImage();
    QCOMPARE(look.pixelColor(1, 1), QColor(Qt::red));
    QVERIFY(look.pixelColor(45, 35) != QColor(Qt::red));  // no scaling to the window
}

// Pictures of controls are read when first drawn: the second pane's artwork starts hidden.
void TestForm1::paneArtworkIsDrawnWhenItsTabShows() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.TabControl1->setCurrentTab(1);
    const QImage artwork(QStringLiteral(ZARVOK_LAUNCHER_DIR "/images/pane2_artwork.jpg"));
    QVERIFY(!artwork.isNull());
    QCOMPARE(form.Picture2->picture().size(), artwork.size());
    const QImage look = form.Picture2->grab().toImage();
    for (const QPoint at : {QPoint(60, 60), QPoint(artwork.width() - 60, artwork.height() - 60)})
        QCOMPARE(look.pixelColor(at), artwork.pixelColor(at));
}

void TestForm1::tabStripFitsItsCaptionsInItsOwnFont() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    QTabBar* strip = form.TabControl1->tabBar();
    QCOMPARE(strip->font(), form.TabControl1->font());
    QCOMPARE(strip->width(), strip->sizeHint().width());
}

QTEST_MAIN(TestForm1)
#include "test_form1.moc"
