// The two game panes on a fake browser: open, close, refresh, hover pictures, zoom and the
// messages for closed panes.
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QtTest>

#include "Form1Driver.h"
#include "TestLauncher.h"
#include "main_window/GamePane.h"
#include "platform/QtMessageBoxes.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

using namespace Qt::StringLiterals;

using namespace zarvok;
using namespace zarvok::test;

namespace {

void moveOver(QWidget* widget) {
    const QPointF pos(2, 2);
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
}

// A click that the window system delivers to whatever control lies at the point.
void clickAt(QWidget* container, QPoint pos) {
    QWidget* window = container->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, container->mapTo(window, pos));
}

// A pointer move with no button held, as the window system sends it.
void plainMove(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(QPointF(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

QPoint handleCentre(Slider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

struct Fixture {
    Fixture() : form(t.forms().get<Form1>()) {
        QVERIFY(showFirstFrame(form));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        tick(form, 50);
        // The panes start loading once the first frame is on screen.
        QTRY_VERIFY(browser(1)->navigations.size() == 1 && browser(2)->navigations.size() == 1);
    }
    const PaneControls& pane(int n) { return form.pane(n).controls(); }
    FakeBrowser* browser(int n) { return t.fake.browsers.browser(n); }
    void openPane(int n) {
        form.TabControl1->setCurrentTab(n - 1);
        moveOver(pane(n).normalPicture);
        click(pane(n).hoverPicture);
    }

    TestLauncher t;
    Form1& form;
};

}  // namespace

class TestGamePanes : public QObject {
    Q_OBJECT
  private slots:
    void closedPaneActionsOnlyWarn_data();
    void closedPaneActionsOnlyWarn();
    void hoverSwapsThePicturesAndOpenShowsTheLoadedPage();
    void closeHidesRestartsAndResetsTheSlider();
    void anOpenPaneHoldsNoArtworkUntilClosed();
    void refreshReloadsAnOpenPaneAndKeepsTheSlider();
    void zoomWritesValueOverFifty_data();
    void zoomWritesValueOverFifty();
    void zoomFollowsPointerNotificationsNotKeys();
    void zoomFailureWarnsOncePerAttempt();
    void zoomFailuresStackNoRealBoxes();
    void draggingTheSliderZoomsAtEachStep();
    void zoomFailureDuringADragLeavesNoDragBehind_data();
    void zoomFailureDuringADragLeavesNoDragBehind();
    void resetOnClosedPaneZoomsTheHiddenPage();
    void clickCatcherAnswersOnlyWhileSliderIsDisabled();
    void bothPanesCanBeOpenAtOnce();
    void restartForMemoryIsSaidOnceThePointerIsFree();
};

void TestGamePanes::closedPaneActionsOnlyWarn_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("close 1") << 1 << "Command3"
                             << "玩家1未开启！";
    QTest::newRow("close 2") << 2 << "Command1"
                             << "玩家2未开启！";
    QTest::newRow("refresh 1") << 1 << "Command4"
                               << "玩家1未开启，无法进行刷新！";
    QTest::newRow("refresh 2") << 2 << "Command2"
                               << "玩家2未开启，无法进行刷新！";
}

void TestGamePanes::closedPaneActionsOnlyWarn() {
    QFETCH(int, pane);
    QFETCH(QString, button);
    QFETCH(QString, message);
    Fixture f;
    f.form.TabControl1->setCurrentTab(pane - 1);
    click(f.form.findChild<QPushButton*>(button));
    QCOMPARE(f.t.fake.messages.texts(), QStringList{message});
    QCOMPARE(f.t.fake.messages.shown[0].icon, MessageIcon::Warning);
    QCOMPARE(f.browser(pane)->navigations.size(), 1);  // only the start-up navigation
    QVERIFY(f.browser(pane)->isHidden());
    QVERIFY(f.browser(pane)->zooms.isEmpty());
}

void TestGamePanes::hoverSwapsThePicturesAndOpenShowsTheLoadedPage() {
    Fixture f;
    const PaneControls& p = f.pane(1);
    QVERIFY(!p.slider->isEnabled());
    moveOver(p.normalPicture);
    QVERIFY(p.hoverPicture->isVisible());
    QVERIFY(!p.normalPicture->isVisible());
    moveOver(p.backdrop);
    QVERIFY(p.normalPicture->isVisible());
    QVERIFY(!p.hoverPicture->isVisible());

    moveOver(p.normalPicture);
    click(p.hoverPicture);
    QVERIFY(f.browser(1)->isVisible());
    QVERIFY(p.slider->isEnabled());
    QVERIFY(f.form.pane(1).isOpen());
    QCOMPARE(f.browser(1)->navigations.size(), 1);  // no new navigation
    QVERIFY(f.browser(1)->zooms.isEmpty());
    QVERIFY(f.t.fake.messages.shown.empty());
}

void TestGamePanes::closeHidesRestartsAndResetsTheSlider() {
    Fixture f;
    f.openPane(1);
    f.pane(1).slider->setValue(80);
    click(f.form.Command3);
    QVERIFY(f.browser(1)->isHidden());
    QCOMPARE(f.browser(1)->navigations.size(), 2);
    QCOMPARE(f.browser(1)->navigations.last(), f.t.launcher.config().playPageUrl());
    QCOMPARE(f.pane(1).slider->value(), 50);
    QCOMPARE(f.browser(1)->zooms, QList<double>{1.0});
    QVERIFY(!f.pane(1).slider->isEnabled());
    QVERIFY(f.pane(1).hoverPicture->isVisible());  // the button as it was left

    moveOver(f.pane(1).normalPicture);
    click(f.pane(1).hoverPicture);
    QVERIFY(f.pane(1).slider->isEnabled());
    QCOMPARE(f.pane(1).slider->value(), 50);
}

// The reload shows the page at normal size while the slider keeps its value; the next
// pointer move over the slider, no button held, brings the value back to the page.
// The page covers the artwork: its picture is let go of and not read again for redraws
// under the page, and it is back once the pane is closed.
void TestGamePanes::anOpenPaneHoldsNoArtworkUntilClosed() {
    Fixture f;
    PictureBox* artwork = f.pane(1).backdrop;
    f.form.grab();
    QVERIFY(!artwork->pictureSource().isEmpty());

    f.openPane(1);
    f.form.grab();
    QVERIFY(artwork->pictureSource().isEmpty());

    click(f.form.Command3);
    f.form.grab();
    QVERIFY(artwork->pictureSource().endsWith(u"pane1_artwork.jpg"_s));
}

void TestGamePanes::refreshReloadsAnOpenPaneAndKeepsTheSlider() {
    Fixture f;
    f.openPane(2);
    Slider* slider = f.pane(2).slider;
    slider->setValue(75);
    emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
    QCOMPARE(f.browser(2)->appliedZoom, 1.5);
    click(f.form.Command2);
    QCOMPARE(f.browser(2)->navigations.size(), 2);
    QCOMPARE(slider->value(), 75);
    QCOMPARE(f.browser(2)->zooms, QList<double>{1.5});  // no zoom with the reload
    QCOMPARE(f.browser(2)->appliedZoom, 1.0);

    plainMove(slider, QPoint(2, slider->height() / 2));
    QCOMPARE(slider->value(), 75);
    QCOMPARE(f.browser(2)->zooms, (QList<double>{1.5, 1.5}));
    QCOMPARE(f.browser(2)->appliedZoom, 1.5);
    QVERIFY(f.t.fake.messages.shown.empty());
}

void TestGamePanes::zoomWritesValueOverFifty_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("factor");
    QTest::newRow("50") << 50 << 1.0;
    QTest::newRow("100") << 100 << 2.0;
    QTest::newRow("75") << 75 << 1.5;
    QTest::newRow("25") << 25 << 0.5;
    QTest::newRow("0") << 0 << 0.0;
    QTest::newRow("37") << 37 << 0.74;
}

void TestGamePanes::zoomWritesValueOverFifty() {
    QFETCH(int, value);
    QFETCH(double, factor);
    Fixture f;
    f.openPane(1);
    f.pane(1).slider->setValue(value);
    emit f.pane(1).slider->MouseUp(Qt::LeftButton, {}, 0, 0);
    QCOMPARE(f.browser(1)->zooms, QList<double>{factor});
}

// Any pointer notification applies the value, with a button held or not; keys do not.
void TestGamePanes::zoomFollowsPointerNotificationsNotKeys() {
    Fixture f;
    f.openPane(1);
    Slider* slider = f.pane(1).slider;
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(slider->value(), 51);
    QVERIFY(f.browser(1)->zooms.isEmpty());
    plainMove(slider, QPoint(3, 3));  // hovering only
    QCOMPARE(slider->value(), 51);
    QCOMPARE(f.browser(1)->zooms, QList<double>{1.02});
    emit slider->MouseMove(Qt::LeftButton, {}, 3, 3);  // dragging
    emit slider->MouseUp(Qt::LeftButton, {}, 3, 3);
    QCOMPARE(f.browser(1)->zooms, (QList<double>{1.02, 1.02, 1.02}));
}

// Every attempt zooms and fails on its own, but while the user has not answered the box,
// the failures of further moves bring no second one; the next failure after it does.
void TestGamePanes::zoomFailureWarnsOncePerAttempt() {
    const QString failed = u"玩家1未开启或网络出现问题，无法进行缩放！"_s;
    Fixture f;
    f.openPane(1);
    Slider* slider = f.pane(1).slider;
    f.browser(1)->zoomSucceeds = false;
    slider->setValue(60);
    for (int i = 0; i < 3; ++i) plainMove(slider, QPoint(i, 3));
    QCOMPARE(f.browser(1)->zooms, QList<double>(3, 1.2));
    QCOMPARE(f.t.fake.messages.texts(), QStringList{failed});
    f.t.fake.messages.answerAll();
    emit slider->MouseUp(Qt::LeftButton, {}, 0, 0);
    QCOMPARE(f.t.fake.messages.texts(), QStringList(2, failed));
    QCOMPARE(slider->value(), 60);
    QVERIFY(f.browser(1)->isVisible());
}

// The same with the launcher's own message boxes, whose answers to a burst of moves arrive
// while the first box is open.
void TestGamePanes::zoomFailuresStackNoRealBoxes() {
    FakePlatform fake;
    QtMessageBoxes boxes;
    Platform platform = fake.with(boxes);
    Launcher launcher(platform, QStringLiteral(ZARVOK_LAUNCHER_DIR));
    launcher.context().endLauncher = [] {};
    Form1& form = launcher.forms().get<Form1>();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.pane(1).open();
    fake.browsers.browser(1)->zoomSucceeds = false;
    const auto openBoxes = [] {
        QList<QMessageBox*> open;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                open << box;
        return open;
    };

    for (int i = 0; i < 3; ++i) plainMove(form.Slider1, QPoint(i, 3));
    QCOMPARE(fake.browsers.browser(1)->zooms.size(), 3);
    QCOMPARE(openBoxes().size(), 1);
    QCOMPARE(openBoxes()[0]->text(), u"玩家1未开启或网络出现问题，无法进行缩放！"_s);
    openBoxes()[0]->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(openBoxes().isEmpty());
    plainMove(form.Slider1, QPoint(4, 3));
    QCOMPARE(openBoxes().size(), 1);
    openBoxes()[0]->button(QMessageBox::Ok)->click();
    launcher.forms().destroyAll();
}

void TestGamePanes::draggingTheSliderZoomsAtEachStep() {
    Fixture f;
    f.openPane(1);
    Slider* slider = f.pane(1).slider;
    const QPoint start = handleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    QTest::mouseMove(slider, start + QPoint(30, 0));
    QTest::mouseMove(slider, start + QPoint(60, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(60, 0));
    QVERIFY(slider->value() > 60);
    QCOMPARE(f.browser(1)->zooms.size(), 3);  // two moves and the release
    QVERIFY(f.browser(1)->zooms[0] < f.browser(1)->zooms[1]);
    QCOMPARE(f.browser(1)->appliedZoom, slider->value() / 50.0);
    QVERIFY(f.t.fake.messages.shown.empty());

    // A move without the button neither drags nor changes the value; it applies it again.
    const int value = slider->value();
    plainMove(slider, start);
    QCOMPARE(slider->value(), value);
    QCOMPARE(f.browser(1)->zooms.size(), 4);
    QCOMPARE(f.browser(1)->zooms.last(), value / 50.0);
}

// A message box takes the pointer: the release of a drag under way goes to the box and never
// reaches the slider. The slider must not be left dragging.
void TestGamePanes::zoomFailureDuringADragLeavesNoDragBehind_data() {
    QTest::addColumn<bool>("releaseReachesSlider");
    QTest::newRow("release taken by the box") << false;
    QTest::newRow("release on the slider") << true;
}

void TestGamePanes::zoomFailureDuringADragLeavesNoDragBehind() {
    QFETCH(bool, releaseReachesSlider);
    Fixture f;
    f.openPane(1);
    Slider* slider = f.pane(1).slider;
    f.browser(1)->zoomSucceeds = false;
    QList<bool> draggingAtMessage;
    f.t.fake.messages.onShow = [&] { draggingAtMessage << slider->isSliderDown(); };

    const QPoint start = handleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    QTest::mouseMove(slider, start + QPoint(40, 0));
    QCOMPARE(f.t.fake.messages.texts(),
             QStringList{u"玩家1未开启或网络出现问题，无法进行缩放！"_s});
    QCOMPARE(draggingAtMessage, QList<bool>{false});
    const int value = slider->value();
    QVERIFY(value > 50);
    if (releaseReachesSlider) QTest::mouseRelease(slider, Qt::LeftButton, {}, start);
    f.t.fake.messages.answerAll();  // the box takes input until then
    f.browser(1)->zoomSucceeds = true;

    // Plain moves afterwards, anywhere along the slider, leave the value alone.
    for (int x : {0, start.x(), slider->width() - 1}) plainMove(slider, QPoint(x, start.y()));
    QCOMPARE(slider->value(), value);
    QVERIFY(!slider->isSliderDown());
    QCOMPARE(f.browser(1)->appliedZoom, value / 50.0);

    // The slider still answers a new drag.
    const QPoint handle = handleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    QTest::mouseMove(slider, handle - QPoint(40, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle - QPoint(40, 0));
    QVERIFY(slider->value() < value);
    QCOMPARE(f.browser(1)->appliedZoom, slider->value() / 50.0);
}

// The page of a pane was started again for its memory while the player drags the slider: the
// message waits for the release, and restarts in a row give one box.
void TestGamePanes::restartForMemoryIsSaidOnceThePointerIsFree() {
    Fixture f;
    f.openPane(2);
    Slider* slider = f.pane(2).slider;
    QWindow* window = f.form.windowHandle();
    const QPoint handle = slider->mapTo(&f.form, handleCentre(slider));
    QTest::mousePress(window, Qt::LeftButton, {}, handle);
    QTest::mouseMove(window, handle + QPoint(30, 0));
    QVERIFY(slider->isSliderDown());

    f.browser(2)->restartedForMemory(3LL << 30);
    QTest::qWait(600);
    QVERIFY(f.t.fake.messages.shown.empty());
    QVERIFY(slider->isSliderDown());
    QTest::mouseRelease(window, Qt::LeftButton, {}, handle + QPoint(30, 0));
    const QString text =
        u"玩家2的游戏页面占用的内存超过了3 GB，为了不拖慢电脑，登陆器已重新打开该"
        u"页面，登录状态不受影响。"_s;
    QTRY_COMPARE(f.t.fake.messages.texts(), QStringList{text});
    QCOMPARE(f.t.fake.messages.shown[0].icon, MessageIcon::Warning);
    f.browser(2)->restartedForMemory(3LL << 30);
    QTest::qWait(300);
    QCOMPARE(f.t.fake.messages.texts(), QStringList{text});
}

void TestGamePanes::resetOnClosedPaneZoomsTheHiddenPage() {
    Fixture f;
    f.form.TabControl1->setCurrentTab(1);
    f.pane(2).slider->setValue(90);
    click(f.form.Command7);
    QCOMPARE(f.pane(2).slider->value(), 50);
    QCOMPARE(f.browser(2)->zooms, QList<double>{1.0});
    QVERIFY(f.t.fake.messages.shown.empty());
    QVERIFY(f.browser(2)->isHidden());
}

void TestGamePanes::clickCatcherAnswersOnlyWhileSliderIsDisabled() {
    Fixture f;
    // Points in the tab control: inside the click catcher, and on the slider's strip
    // below the catcher (the catcher is 13 px high, the slider 17 px).
    const QPoint onCatcher = f.form.Image5->geometry().center();
    const QPoint belowCatcher(f.form.Slider1->geometry().center().x(), 15);
    clickAt(f.form.TabControl1, belowCatcher);
    QVERIFY(f.t.fake.messages.shown.empty());
    QVERIFY(f.t.fake.windowEffects.callsMatching(u"Form1 move"_s).isEmpty());
    clickAt(f.form.TabControl1, onCatcher);
    QCOMPARE(f.t.fake.messages.texts(), QStringList{u"玩家1未开启，无法进行缩放！"_s});

    f.openPane(1);  // an enabled slider takes the click itself
    f.t.fake.messages.shown.clear();
    clickAt(f.form.TabControl1, onCatcher);
    QVERIFY(f.t.fake.messages.shown.empty());
    QCOMPARE(f.browser(1)->zooms.size(), 1);  // the release zoomed the page

    f.form.TabControl1->setCurrentTab(1);
    clickAt(f.form.TabControl1, f.form.Image6->geometry().center());
    QCOMPARE(f.t.fake.messages.texts(), QStringList{u"玩家2未开启，无法进行缩放！"_s});
}

void TestGamePanes::bothPanesCanBeOpenAtOnce() {
    Fixture f;
    f.openPane(1);
    f.openPane(2);
    QVERIFY(f.form.pane(1).isOpen());
    QVERIFY(f.form.pane(2).isOpen());
    QVERIFY(!f.browser(1)->isVisible());  // its tab is not selected
    QVERIFY(f.browser(2)->isVisible());
}

QTEST_MAIN(TestGamePanes)
#include "test_game_panes.moc"
