// The main window's title row: dragging, the close button's looks and click, the icon
// buttons and the on-top warning.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "../dialogs/DialogTestSupport.h"
#include "TestLauncher.h"
#include "app/ClickLabel.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "main_window/Form1.h"
#include "platform/QtWindowEffects.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"
#include "settings/Form6.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

// The exact text that aboutAndFeedbackAreGuardedByTheOnTopBox expects as the only message when the
// guard stops a dialog from opening.
const QString kOnTopWarning = u"请先关闭前置，否则由于主界面前置，无法看见此窗口！"_s;
// Window coordinates where childAt finds no control, so events there reach the window itself;
// closeButtonLook checks this before playing its steps.
const QPoint kBareBackground(5, 300);  // left of the tab control, no control there

// Showing and waiting for exposure makes mapToGlobal and windowHandle refer to a real native
// window; a window that never appears stops the whole run through qFatal rather than failing one
// case.
Form1& shownMainWindow(TestLauncher& t) {
    Form1& form = t.forms().get<Form1>();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qFatal("main window not exposed");
    return form;
}

// A pointer move as the window system delivers it: to the control under the pointer, from
// where it goes up to the window when the control does not take it.
void moveOver(QWidget* widget, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
    // Qt::NoButton is the button that changed, and `held` is the set still down, so a held move
    // reads as a drag; sendEvent delivers at once, before the next step runs.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, {});
    QApplication::sendEvent(widget, &move);
}

// "Form1" names the window itself, which findChild cannot return; any other name is looked up
// among all descendants, and an unknown name stops the run so a misspelt data row cannot
// dereference null.
QWidget* control(Form1& form, const QString& name) {
    if (name == u"Form1") return &form;
    auto* found = form.findChild<QWidget*>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
}

// For the window this is the bare-background point; for a control, its centre in its own
// coordinates, e.g. Image4 at 43x21 gives QPoint(21, 10).
QPoint pointOn(Form1& form, QWidget* widget) {
    return widget == &form ? kBareBackground : widget->rect().center();
}

// Plays steps such as "move Image4", "press Image4", "release Image4", "wait" (the pointer
// held still a while) and "move Image4 held" (one pixel on, the button still down).
void play(Form1& form, const QStringList& steps) {
    // Steps run in order against the one window, so a row's later steps see the state the earlier
    // ones left.
    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        // "wait" has no second word, so it is handled before words[1] is read.
        if (words[0] == u"wait") {
            QTest::qWait(200);
            continue;
        }
        QWidget* widget = control(form, words[1]);
        const QPoint at = pointOn(form, widget);
        // A third word marks a held move; the extra pixel makes it a real move away from the point
        // of the press.
        if (words[0] == u"move" && words.size() > 2)
            moveOver(widget, at + QPoint(1, 0), Qt::LeftButton);
        else if (words[0] == u"move")
            moveOver(widget, at);
        else if (words[0] == u"press")
            QTest::mousePress(widget, Qt::LeftButton, {}, at);
        else
            QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }
}

// Which holder's picture the close button shows.
QString lookOfCloseButton(Form1& form) {
    // Compares pixels, not objects: the first holder whose picture equals the button's wins, and
    // "none" means it matches no holder.
    const QImage shown = form.Image4->picture().toImage();
    for (ImageControl* holder : {form.Image1, form.Image2, form.Image3})
        if (holder->picture().toImage() == shown) return holder->objectName();
    return u"none"_s;
}

// QObject::inherits takes the meta-object class name, including its namespace, so callers pass
// "zarvok::Form2", while "QWidget" counts every visible top-level window.
int visibleCount(const char* className) {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits(className) && window->isVisible()) ++count;
    return count;
}

}  // namespace

// Each case builds its own TestLauncher, so no window or fake carries state from one case into the
// next; cleanup runs after each.
class TestChrome : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void holdersCarryThreeDifferentLooks();
    void closeButtonLook_data();
    void closeButtonLook();
    void pressMovesTheWindow_data();
    void pressMovesTheWindow();
    void closeButtonOpensOneExitConfirmationBesideTheWindow();
    void aboutAndFeedbackAreGuardedByTheOnTopBox_data();
    void aboutAndFeedbackAreGuardedByTheOnTopBox();
    void gearOpensThePanelWhateverTheOnTopState();
    void windowsOpenedFromTheMainWindowShareItsBand();
    void crownDoesNothing();
};

void TestChrome::cleanup() {
    // A modal window left from a case would block the next one's input.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
}

// The holders are never shown; they only keep the three looks the close button copies, and
// Image3's 43x21 picture is the one it starts with.
void TestChrome::holdersCarryThreeDifferentLooks() {
    TestLauncher t;
    Form1& form = t.forms().get<Form1>();
    const QImage normal = form.Image3->picture().toImage();
    QCOMPARE(normal.size(), QSize(43, 21));
    QVERIFY(form.Image1->picture().toImage() != normal);
    QVERIFY(form.Image2->picture().toImage() != normal);
    QVERIFY(form.Image1->picture().toImage() != form.Image2->picture().toImage());
    QCOMPARE(lookOfCloseButton(form), u"Image3"_s);
    QVERIFY(form.Image1->isHidden() && form.Image2->isHidden() && form.Image3->isHidden());
}

// Each row plays steps on a freshly shown window and names the holder whose look the close button
// must end with: Image1 while the pointer is over it, Image2 once pressed, Image3 at rest.
void TestChrome::closeButtonLook_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("look");
    QTest::newRow("pointer onto the button") << QStringList{"move Image4"} << "Image1";
    QTest::newRow("button down") << QStringList{"move Image4", "press Image4"} << "Image2";
    QTest::newRow("held still after the press")
        << QStringList{"move Image4", "press Image4", "wait"} << "Image2";
    QTest::newRow("one pixel on while held")
        << QStringList{"move Image4", "press Image4", "move Image4 held"} << "Image1";
    QTest::newRow("button up changes nothing")
        << QStringList{"move Image4", "press Image4", "release Image4"} << "Image2";
    // Only reaching the bare background brings the resting look back; moving straight onto another
    // control keeps Image1, as the following rows show.
    QTest::newRow("back over the bare background")
        << QStringList{"move Image4", "move Form1"} << "Image3";
    QTest::newRow("straight onto the title label")
        << QStringList{"move Image4", "move Label1"} << "Image1";
    QTest::newRow("straight onto the gear")
        << QStringList{"move Image4", "move aicAlphaImage8"} << "Image1";
    QTest::newRow("straight onto a tool button")
        << QStringList{"move Image4", "move Command5"} << "Image1";
    QTest::newRow("over a control, then the background")
        << QStringList{"move Image4", "move Label1", "move Form1"} << "Image3";
}

void TestChrome::closeButtonLook() {
    QFETCH(QStringList, steps);
    QFETCH(QString, look);
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    // Guards the "move Form1" rows: if a control sat at this point, the move would go to it and
    // the row would test something else.
    QCOMPARE(form.childAt(kBareBackground), nullptr);
    play(form, steps);
    QCOMPARE(lookOfCloseButton(form), look);
}

void TestChrome::pressMovesTheWindow_data() {
    // "band", "gap", "frame" and "slider" are not object names but spots on the tab control that
    // the test body works out.
    QTest::addColumn<QString>("target");  // a control, or a part of the tab control
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("title label, left") << "Label1" << Qt::LeftButton << true;
    QTest::newRow("title label, right") << "Label1" << Qt::RightButton << true;
    QTest::newRow("title label, middle") << "Label1" << Qt::MiddleButton << true;
    QTest::newRow("background, left") << "Form1" << Qt::LeftButton << true;
    QTest::newRow("background, right") << "Form1" << Qt::RightButton << true;
    QTest::newRow("close button") << "Image4" << Qt::LeftButton << false;
    QTest::newRow("gear") << "aicAlphaImage8" << Qt::RightButton << false;
    QTest::newRow("tool button") << "Command5" << Qt::RightButton << false;
    QTest::newRow("band under the tool row") << "band" << Qt::LeftButton << false;
    QTest::newRow("gap between strip buttons") << "gap" << Qt::LeftButton << false;
    QTest::newRow("gap between strip buttons, right") << "gap" << Qt::RightButton << false;
    QTest::newRow("frame around the panes") << "frame" << Qt::LeftButton << false;
    QTest::newRow("disabled slider beside its catcher") << "slider" << Qt::LeftButton << false;
}

// Presses as the window system delivers them: to the control at the point, and on to the
// window below it when the control lets them through.
void TestChrome::pressMovesTheWindow() {
    QFETCH(QString, target);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    TabControl* tabs = form.TabControl1;
    const bool tabControlPart = QStringList{"band", "gap", "frame", "slider"}.contains(target);
    QPoint at;                // in the window
    if (target == u"band") {  // the strip below a tool button that lies over it
        const QRect tool = form.Command8->geometry();
        // Three pixels below Command8's bottom edge, under its centre.
        at = QPoint(tool.center().x(), tool.bottom() + 3);
    } else if (target == u"gap") {
        const QRect refresh = form.Command4->geometry();
        const QRect close = form.Command3->geometry();
        // Halfway between Command4's right edge and Command3's left edge, at Command4's height;
        // their geometry is in the tab control's coordinates, hence the mapping to the window.
        at = tabs->mapTo(&form, QPoint((refresh.right() + close.left()) / 2, refresh.center().y()));
    } else if (target == u"frame") {
        // Three pixels above the tab control's bottom edge, halfway across it.
        at = tabs->mapTo(&form, QPoint(tabs->width() / 2, tabs->height() - 3));
    } else if (target == u"slider") {  // the slider's strip below its click catcher
        QVERIFY(!form.Slider1->isEnabled());
        const QRect slider = form.Slider1->geometry();
        // With the designed places, Image5's bottom is 12 and the slider's is 16, so row 15 lies
        // on the slider but below its catcher.
        QVERIFY(form.Image5->geometry().bottom() < slider.bottom() - 1);
        at = tabs->mapTo(&form, QPoint(slider.center().x(), slider.bottom() - 1));
    } else {
        QWidget* widget = control(form, target);
        at = widget->mapTo(&form, pointOn(form, widget));
    }
    // These spots must resolve to the tab control itself rather than a child, or the row would not
    // be pressing the part it names.
    if (tabControlPart) QCOMPARE(form.childAt(at), tabs);

    // Sending to the QWindow lets Qt choose the widget under the point, as for a real press,
    // instead of handing the event to a chosen widget.
    QTest::mousePress(form.windowHandle(), button, {}, at);
    // The fake records each window move as a "Form1 move" call; exactly one is expected when the
    // press drags the window, none otherwise.
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form1 move"_s).size(), moves ? 1 : 0);
    QTest::mouseRelease(form.windowHandle(), button, {}, at);
    QVERIFY(t.fake.messages.shown.empty());
}

void TestChrome::closeButtonOpensOneExitConfirmationBesideTheWindow() {
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    QTest::mouseClick(form.Image4, Qt::LeftButton);
    QVERIFY(t.forms().exists<Form2>());
    Form2& confirmation = t.forms().get<Form2>();
    QVERIFY(confirmation.isVisible());
    QCOMPARE(confirmation.windowModality(), Qt::NonModal);
    // The dialog is moved by (30, 20) so that any later re-placement by the clicks would show.
    const QPoint place(confirmation.pos() + QPoint(30, 20));
    confirmation.move(place);

    // Two more clicks must reuse the same dialog: the registry's instance stays the same, one
    // Form2 is visible, it keeps its place, and the main window stays enabled because the dialog
    // is non-modal.
    QTest::mouseClick(form.Image4, Qt::LeftButton);
    QTest::mouseClick(form.Image4, Qt::LeftButton);
    QCOMPARE(&t.forms().get<Form2>(), &confirmation);
    QCOMPARE(visibleCount("zarvok::Form2"), 1);
    QCOMPARE(confirmation.pos(), place);
    QVERIFY(form.isEnabled() && form.isVisible());
}

void TestChrome::aboutAndFeedbackAreGuardedByTheOnTopBox_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");  // what was done in the settings panel before
    QTest::addColumn<bool>("warns");
    // addRow formats printf-style with const char*, hence the Latin-1 copy of the name.
    for (const QString& button : {u"aicAlphaImage6"_s, u"aicAlphaImage7"_s}) {
        const QByteArray b = button.toLatin1();
        // Warnings follow the box as last set, not the window's band: ticked without OK warns,
        // while on top after OK with the box cleared does not.
        QTest::addRow("%s, panel never opened", b.constData()) << button << u"nothing"_s << false;
        QTest::addRow("%s, ticked without OK", b.constData()) << button << u"tick"_s << true;
        QTest::addRow("%s, on top after OK, cleared without OK", b.constData())
            << button << u"tick, OK, clear"_s << false;
    }
}

void TestChrome::aboutAndFeedbackAreGuardedByTheOnTopBox() {
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(bool, warns);
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    if (panel != u"nothing") {
        QCheckBox* box = t.forms().get<Form6>().Check1;
        box->setChecked(true);
        // Calls directly what the panel's OK runs, without showing the panel.
        if (panel.contains(u"OK")) form.Command12_Click();  // what the panel's OK runs
        if (panel.contains(u"clear")) box->setChecked(false);
    }
    // A snapshot taken before the click, so the check at the end can show that the click added no
    // on-top calls.
    const QStringList onTopBefore = t.fake.windowEffects.callsMatching(u"Form1 on-top"_s);

    QTest::mouseClick(control(form, button), Qt::LeftButton);

    // The button reads the box even when the panel was never opened, which creates the panel but
    // leaves it hidden.
    QVERIFY(t.forms().exists<Form6>());  // the box is read from the panel, created if need be
    QVERIFY(!t.forms().get<Form6>().isVisible());
    const bool about = button == u"aicAlphaImage6";
    if (warns) {
        QCOMPARE(t.fake.messages.texts(), QStringList{kOnTopWarning});
        QCOMPARE(t.fake.messages.shown[0].icon, MessageIcon::Warning);
        QVERIFY(!t.forms().exists<Form3>() && !t.forms().exists<Form4>());
    } else {
        QVERIFY(t.fake.messages.shown.empty());
        // Both branches are cast to QWidget& because the conditional operator needs one common
        // type.
        QWidget& dialog = about ? static_cast<QWidget&>(t.forms().get<Form3>())
                                : static_cast<QWidget&>(t.forms().get<Form4>());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QVERIFY(about ? !t.forms().exists<Form4>() : !t.forms().exists<Form3>());
    }
    // The guard only reads: the window's band stays as the last OK left it.
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form1 on-top"_s), onTopBefore);
}

void TestChrome::gearOpensThePanelWhateverTheOnTopState() {
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    // The tick followed by OK puts the window on top; the gear must still open the panel with no
    // warning.
    t.forms().get<Form6>().Check1->setChecked(true);
    form.Command12_Click();
    QTest::mouseClick(form.aicAlphaImage8, Qt::LeftButton);
    Form6& panel = t.forms().get<Form6>();
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.windowModality(), Qt::ApplicationModal);
    // The transient parent keeps the panel above the main window on the window manager.
    QCOMPARE(panel.windowHandle()->transientParent(), form.windowHandle());  // above it
    QVERIFY(t.fake.messages.shown.empty());
}

// On a real window manager a window beneath a main window kept on top would open unseen, and
// a modal one would then block the launcher. Check1 stays clear: the state after an OK with it
// ticked and the box cleared since, in which the about and feedback buttons open their
// dialogs while the window is still on top.
void TestChrome::windowsOpenedFromTheMainWindowShareItsBand() {
    // The real QtWindowEffects replaces the fake here, so isAlwaysOnTop reflects the flags
    // actually set on the windows.
    FakePlatform fake;
    QtWindowEffects effects;
    Platform platform = fake.with(effects);
    LauncherFolder folder(mailIni(someAccount()));
    Launcher launcher(platform, folder.path());
    // An empty callable, so a call to it during the clicks has no effect.
    launcher.context().endLauncher = [] {};
    FormRegistry& forms = launcher.forms();
    Form1& form = forms.get<Form1>();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Form6& panel = forms.get<Form6>();
    // The first pass puts the window on top with Command12_Click, the second takes it off with
    // Command13_Click; each opened window must follow.
    for (bool onTop : {true, false}) {
        if (onTop)
            form.Command12_Click();
        else
            form.Command13_Click();
        // Check1 is never ticked here, so both passes run with the box clear.
        QVERIFY(!panel.Check1->isChecked());
        QTest::mouseClick(form.aicAlphaImage8, Qt::LeftButton);
        QCOMPARE(panel.isAlwaysOnTop(), onTop);
        panel.hide();
        QTest::mouseClick(form.Image4, Qt::LeftButton);
        QCOMPARE(forms.get<Form2>().isAlwaysOnTop(), onTop);
        forms.unload<Form2>();

        QTest::mouseClick(form.aicAlphaImage6, Qt::LeftButton);
        Form3& about = forms.get<Form3>();
        QVERIFY(about.isVisible());
        QCOMPARE(about.isAlwaysOnTop(), onTop);
        QCOMPARE(about.windowHandle()->transientParent(), form.windowHandle());
        forms.unload<Form3>();

        QTest::mouseClick(form.aicAlphaImage7, Qt::LeftButton);
        Form4& feedback = forms.get<Form4>();
        QVERIFY(feedback.isVisible());
        QCOMPARE(feedback.isAlwaysOnTop(), onTop);
        QCOMPARE(feedback.windowHandle()->transientParent(), form.windowHandle());
        // The notice that replaces it after a send.
        QTest::mouseClick(feedback.Label3, Qt::LeftButton);
        QTRY_VERIFY(forms.exists<Form5>() && forms.get<Form5>().isVisible());
        QCOMPARE(forms.get<Form5>().isAlwaysOnTop(), onTop);
        forms.unload<Form5>();
        QVERIFY(fake.messages.shown.empty());
    }
    // All windows the launcher made are destroyed while the launcher and the real effects object
    // are still in scope.
    forms.destroyAll();
}

// The crown opens nothing: the main window stays the only visible top-level window, no message
// appears and none of the dialogs or the panel is created.
void TestChrome::crownDoesNothing() {
    TestLauncher t;
    Form1& form = shownMainWindow(t);
    QTest::mouseClick(form.aicAlphaImage5, Qt::LeftButton);
    QCOMPARE(visibleCount("QWidget"), 1);
    QVERIFY(t.fake.messages.shown.empty());
    QVERIFY(!t.forms().exists<Form2>() && !t.forms().exists<Form3>() && !t.forms().exists<Form6>());
}

// Creates the application object that the widgets need and runs TestChrome's slots in declaration
// order, with cleanup after each.
QTEST_MAIN(TestChrome)
#include "test_chrome.moc"
