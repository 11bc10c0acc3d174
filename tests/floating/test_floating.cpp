// The floating window as the user works it: floating mode from the main window, the picture
// and its shape, the drag, the menu and the ways back.
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "../main_window/Form1Driver.h"
#include "TestLauncher.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "floating/FloatingPicture.h"
#include "floating/Form7.h"
#include "floating/Form8.h"
#include "main_window/Form1.h"
#include "settings/Form6.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

// Records, in order, each launcher window going visible or invisible.
class VisibilityLog : public QObject {
  public:
    // The filter is installed on the whole application, so every window is seen; the destructor
    // removes it so that it does not outlive the log.
    VisibilityLog() { qApp->installEventFilter(this); }
    ~VisibilityLog() override { qApp->removeEventFilter(this); }
    QStringList lines;

  protected:
    // Only top-level Form windows are recorded; returning false lets each event go on to its
    // window unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* form = qobject_cast<Form*>(watched);
        if (form && form->isWindow()) {
            if (event->type() == QEvent::ShowToParent) lines << "show " + form->objectName();
            if (event->type() == QEvent::HideToParent) lines << "hide " + form->objectName();
        }
        return false;
    }
};

// A launcher folder whose floating-window picture is the given bytes (none: no file).
struct FloatingFolder {
    // The launcher's images folder is linked in so that other pictures are still found; with a
    // null picture neither the folder nor the file is made.
    explicit FloatingFolder(const QByteArray* picture) {
        QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/images"), dir.filePath("images"));
        if (!picture) return;
        QDir(dir.path()).mkpath(u"悬浮窗口"_s);
        QFile file(picturePath());
        // A short write would make later checks test the wrong bytes, so the run ends instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(*picture) != picture->size())
            qFatal("cannot write the picture");
    }
    QString picturePath() const { return dir.filePath(Form7::picturePath()); }
    QTemporaryDir dir;
};

// Gives an empty array when the file cannot be read.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture delivered with the launcher, used whole or cut short in the data rows.
QByteArray deliveredPicture() {
    return fileBytes(QStringLiteral(ZARVOK_LAUNCHER_DIR "/") + Form7::picturePath());
}

// Encodes an image as PNG in memory, for pictures made on the spot.
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The main window shown as after its start, then floating mode by its button.
Form7& enterFloatingMode(TestLauncher& t) {
    Form1& main = t.forms().get<Form1>();
    holdFadeTimer(main);
    if (!main.isVisible()) main.show();
    main.Command10->click();
    return t.forms().get<Form7>();
}

// sendEvent delivers the event at once and bypasses the window system, so fractional positions
// arrive exactly as given.
void sendMouse(QWidget* window, QEvent::Type type, QPointF local, QPointF global,
               Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// A press at `local` and a move of the held button to `global` on the screen.
void pressAndMove(QWidget* window, QPointF local, QPointF global,
                  Qt::MouseButton button = Qt::LeftButton) {
    // The press carries its real global position, which is where the drag measures from.
    sendMouse(window, QEvent::MouseButtonPress, local, window->mapToGlobal(local), button, button);
    // The move's local position is computed from the window's current place. Example: pressing at
    // (40, 40) and moving to (340, 240) puts the window at (300, 200).
    sendMouse(window, QEvent::MouseMove, global - QPointF(window->pos()), global, Qt::NoButton,
              button);
}

// Each start is written as the program's file name plus " normal" or " min", keeping the order of
// starts.
QStringList startedPrograms(const FakeProcessStarter& processes) {
    QStringList out;
    for (const StartedProgram& p : processes.started)
        out << QFileInfo(p.program).fileName() + (p.show == ShowState::Normal ? " normal" : " min");
    return out;
}

#ifdef Q_OS_WIN
// The screenshot tool's file name differs by platform, so rows compare against this.
const QString kSnapShot = u"SnapShot.exe"_s;
#else
const QString kSnapShot = u"SnapShot"_s;
#endif

}  // namespace

class TestFloating : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();

    void floatingModeSwapsTheMainWindowAndHidesEveryDialog();
    void windowShowsThePictureAtNaturalSizeShapedByItsAlpha();
    void firstPlaceStaysOnTheScreen_data();
    void firstPlaceStaysOnTheScreen();
    void unusablePictureGivesTheBuiltInOneAndOneMessage_data();
    void unusablePictureGivesTheBuiltInOneAndOneMessage();
    void secondFloatingModeKeepsPlaceAndPicture();
    void leftDragKeepsTheGrabbedPointUnderThePointer_data();
    void leftDragKeepsTheGrabbedPointUnderThePointer();
    void otherButtonsDoNotMoveTheWindow_data();
    void otherButtonsDoNotMoveTheWindow();
    void messageBoxMidDragEndsTheDrag();
    void menuHoldsTheDesignedItems();
    void menuItemsAct_data();
    void menuItemsAct();
    void backToMainAsDoubleClick_data();
    void backToMainAsDoubleClick();
    void hideFloatingLeavesAWayBack_data();
    void hideFloatingLeavesAWayBack();
    void hideFloatingWithoutNotificationAreaShowsTheMainWindow();
    void escapeClosesTheMenuWithoutAction();

  private:
    // Cleaning system junk writes xtql.bat into the current directory, which initTestCase points
    // here so the file lands in a throwaway folder.
    QTemporaryDir workingDir_;  // xtql.bat is written into the working directory
};

void TestFloating::initTestCase() {
    QVERIFY(QDir::setCurrent(workingDir_.path()));
}

void TestFloating::floatingModeSwapsTheMainWindowAndHidesEveryDialog() {
    TestLauncher t;
    Form1& main = t.forms().get<Form1>();
    holdFadeTimer(main);
    main.show();
    // Two dialogs open, the others never used.
    t.forms().get<Form3>().show();
    t.forms().get<Form6>().show();
    // Created after the windows are set up, so it records only what the switch to floating mode
    // does.
    VisibilityLog log;

    Form7& floating = enterFloatingMode(t);
    // Form7 shows before Form1 hides, so the screen is never left empty, and every dialog from
    // Form2 to Form6 is hidden, including the ones never shown.
    QCOMPARE(log.lines, (QStringList{"show Form7", "hide Form1", "hide Form2", "hide Form3",
                                     "hide Form4", "hide Form5", "hide Form6"}));
    QVERIFY(floating.isVisible());
    QVERIFY(!main.isVisible());
    QVERIFY(t.forms().exists<Form2>() && t.forms().exists<Form5>() && t.forms().exists<Form6>());
    QVERIFY(!t.forms().get<Form2>().isVisible());
    QVERIFY(!t.forms().get<Form5>().isVisible());
    QVERIFY(!t.forms().get<Form6>().isVisible());
    QVERIFY(!t.fake.tray.isShown());

    QVERIFY(floating.windowFlags() & Qt::Tool);  // no task-bar button
    QVERIFY(floating.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(floating.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(floating.windowTitle(), u"Zarvok悬浮窗口"_s);
    // Staying on top is the only window effect asked for on Form7.
    QCOMPARE(t.fake.windowEffects.callsMatching(u"Form7"_s), QStringList{"Form7 on-top on"});
    // The whole frame lies within the screen's available area.
    QVERIFY(floating.screen()->availableGeometry().contains(floating.frameGeometry()));
    // No menu comes up with the window (the log above holds no "show Form8" either).
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!t.forms().exists<Form8>() || !t.forms().get<Form8>().Menu->isVisible());
}

void TestFloating::windowShowsThePictureAtNaturalSizeShapedByItsAlpha() {
    TestLauncher t;
    Form7& floating = enterFloatingMode(t);
    const QImage delivered(QStringLiteral(ZARVOK_LAUNCHER_DIR "/") + Form7::picturePath());
    QVERIFY(!delivered.isNull());
    // The window takes the picture's own size, with no scaling.
    QCOMPARE(floating.size(), delivered.size());
    QCOMPARE(floating.picture().toImage().convertToFormat(QImage::Format_ARGB32),
             delivered.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(t.fake.messages.shown.empty());

    // Exactly the pixels with alpha 0 are outside the window for the pointer.
    const QRegion shape = floating.mask();
    int outside = 0;
    for (int y = 0; y < delivered.height(); ++y) {
        for (int x = 0; x < delivered.width(); ++x) {
            const bool transparent = qAlpha(delivered.pixel(x, y)) == 0;
            outside += transparent;
            // A pixel counts as outside the window exactly when its alpha is 0; any other alpha
            // keeps it inside.
            QVERIFY2(shape.contains(QPoint(x, y)) != transparent,
                     qPrintable(u"pixel %1,%2"_s.arg(x).arg(y)));
        }
    }
    // The picture does have transparent pixels, so the check above covers both cases.
    QVERIFY(outside > 0);  // the soft edge fades out to nothing in the corners
}

void TestFloating::firstPlaceStaysOnTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    // placeWithin keeps a 100x100 window at (1119, 26) inside the available area: a wide screen
    // leaves it where it is.
    QTest::newRow("wide screen") << QRect(0, 0, 1600, 900) << QPoint(1119, 26);
    // 1219 = 1119 + 100 and 126 = 26 + 100: touching the right and bottom edges still fits.
    QTest::newRow("just fits") << QRect(0, 0, 1219, 126) << QPoint(1119, 26);
    // 1024 - 100 = 924 pulls it left just enough.
    QTest::newRow("narrow screen") << QRect(0, 0, 1024, 768) << QPoint(924, 26);
    // The top edge at 40 pushes y from 26 down to 40.
    QTest::newRow("panel at the top") << QRect(0, 40, 1280, 760) << QPoint(1119, 40);
    // 1180 - 100 = 1080.
    QTest::newRow("panel at the right") << QRect(0, 0, 1180, 800) << QPoint(1080, 26);
    // The area ends at x = 0, so x becomes 0 - 100 = -100.
    QTest::newRow("screen left of the primary") << QRect(-1024, 0, 1024, 768) << QPoint(-100, 26);
}

void TestFloating::firstPlaceStaysOnTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(placeWithin(available, QPoint(1119, 26), QSize(100, 100)), place);
}

void TestFloating::unusablePictureGivesTheBuiltInOneAndOneMessage_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    // Fully transparent would leave no pixel inside the mask, so this counts as unusable too.
    QImage transparent(40, 40, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("not a picture") << true << QByteArray("not a png at all");
    // The first 60 bytes of the real picture: a file that starts right but cannot be decoded.
    QTest::newRow("cut short") << true << deliveredPicture().left(60);
    QTest::newRow("fully transparent") << true << pngBytes(transparent);
}

void TestFloating::unusablePictureGivesTheBuiltInOneAndOneMessage() {
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    FloatingFolder folder(present ? &bytes : nullptr);
    TestLauncher t(folder.dir.path());
    Form7& floating = enterFloatingMode(t);

    const QImage builtIn = builtInFloatingPicture().toImage();
    QCOMPARE(floating.picture().toImage(), builtIn);
    QCOMPARE(floating.size(), builtIn.size());
    QVERIFY(floating.isVisible());
    // The built-in picture's centre is inside the window shape, so the window can be grabbed.
    QVERIFY(floating.mask().contains(QPoint(builtIn.width() / 2, builtIn.height() / 2)));
    QCOMPARE(t.fake.messages.shown.size(), size_t(1));
    QCOMPARE(t.fake.messages.shown[0].icon, MessageIcon::Warning);
    // The warning names the picture file by its native path.
    QVERIFY(t.fake.messages.shown[0].text.contains(QDir::toNativeSeparators(folder.picturePath())));

    // The way back works with the built-in picture, and the message is not repeated.
    floating.ShowMainWindow();
    enterFloatingMode(t);
    // Still one message: the built-in picture is kept, not looked up again.
    QCOMPARE(t.fake.messages.shown.size(), size_t(1));
}

void TestFloating::secondFloatingModeKeepsPlaceAndPicture() {
    const QByteArray picture = deliveredPicture();
    FloatingFolder folder(&picture);
    TestLauncher t(folder.dir.path());
    Form7& floating = enterFloatingMode(t);
    // cacheKey identifies the pixmap, so an equal key later means it was not loaded again.
    const qint64 drawn = floating.picture().cacheKey();
    pressAndMove(&floating, QPointF(40, 40), QPointF(340, 240));
    QCOMPARE(floating.pos(), QPoint(300, 200));

    floating.ShowMainWindow();
    // With the file gone, a reload would fall back to the built-in picture and show a warning; the
    // equal key and the lack of any message show that no reload took place.
    QVERIFY(QFile::remove(folder.picturePath()));  // a second load would find nothing
    Form7& again = enterFloatingMode(t);
    // The same window object comes back: it was hidden, not destroyed.
    QCOMPARE(&again, &floating);
    QVERIFY(again.isVisible());
    QCOMPARE(again.pos(), QPoint(300, 200));
    QCOMPARE(again.picture().cacheKey(), drawn);
    QVERIFY(t.fake.messages.shown.empty());
}

void TestFloating::leftDragKeepsTheGrabbedPointUnderThePointer_data() {
    QTest::addColumn<QPointF>("grabbed");         // in the window
    QTest::addColumn<QList<QPointF>>("pointer");  // on the screen, one move after another
    QTest::addColumn<QPoint>("place");
    // The window goes to the pointer minus the grabbed point: (700 - 10, 400 - 20) = (690, 380).
    QTest::newRow("one move") << QPointF(10, 20) << QList<QPointF>{{700, 400}} << QPoint(690, 380);
    QTest::newRow("several moves, the last counts")
        << QPointF(50, 50) << QList<QPointF>{{520, 310}, {600, 100}, {260, 90}} << QPoint(210, 40);
    QTest::newRow("halves to even")
        << QPointF(10.5, 11.5) << QList<QPointF>{{600, 600}} << QPoint(590, 588);
    QTest::newRow("pointer between pixels")
        << QPointF(0, 0) << QList<QPointF>{{600.4, 600.6}} << QPoint(600, 601);
}

void TestFloating::leftDragKeepsTheGrabbedPointUnderThePointer() {
    QFETCH(QPointF, grabbed);
    QFETCH(QList<QPointF>, pointer);
    QFETCH(QPoint, place);
    TestLauncher t;
    Form7& floating = enterFloatingMode(t);
    floating.move(500, 300);
    // The press's global position is grabbed plus the window's place at (500, 300).
    sendMouse(&floating, QEvent::MouseButtonPress, grabbed, grabbed + QPointF(500, 300),
              Qt::LeftButton, Qt::LeftButton);
    for (const QPointF& at : pointer)
        sendMouse(&floating, QEvent::MouseMove, at - QPointF(floating.pos()), at, Qt::NoButton,
                  Qt::LeftButton);
    QCOMPARE(floating.pos(), place);

    // After the release, moving the pointer leaves the window where it is.
    sendMouse(&floating, QEvent::MouseButtonRelease, grabbed, pointer.last(), Qt::LeftButton,
              Qt::NoButton);
    sendMouse(&floating, QEvent::MouseMove, grabbed, QPointF(10, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(floating.pos(), place);
    // The drag moves the window itself; no move is asked of the platform's window effects.
    QVERIFY(t.fake.windowEffects.callsMatching(u"Form7 move"_s).isEmpty());
}

void TestFloating::otherButtonsDoNotMoveTheWindow_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("menu");
    QTest::newRow("right: the menu") << Qt::RightButton << true;
    QTest::newRow("middle: nothing") << Qt::MiddleButton << false;
}

void TestFloating::otherButtonsDoNotMoveTheWindow() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, menu);
    TestLauncher t;
    Form7& floating = enterFloatingMode(t);
    floating.move(500, 300);
    QTest::mousePress(&floating, button, {}, QPoint(50, 50));
    // Only the right button brings up the menu.
    QCOMPARE(t.forms().exists<Form8>() && t.forms().get<Form8>().Menu->isVisible(), menu);
    if (menu) {
        QMenu* popup = t.forms().get<Form8>().Menu;
        // The menu opens at the pointer: the pixel just below and right of the click lies inside
        // it.
        QVERIFY(popup->geometry().contains(floating.mapToGlobal(QPoint(50, 50)) + QPoint(1, 1)));
        // Hidden so that the open menu does not take the press and move that follow.
        popup->hide();
    }
    // Neither the right nor the middle button drags, whatever the pointer does after the press.
    pressAndMove(&floating, QPointF(50, 50), QPointF(800, 500), button);
    QCOMPARE(floating.pos(), QPoint(500, 300));
    QVERIFY(floating.isVisible());
}

// A message box arriving while the window is dragged takes the pointer; the window must not
// go on following it.
void TestFloating::messageBoxMidDragEndsTheDrag() {
    TestLauncher t;
    Form7& floating = enterFloatingMode(t);
    floating.move(500, 300);
    pressAndMove(&floating, QPointF(10, 10), QPointF(610, 410));
    QCOMPARE(floating.pos(), QPoint(600, 400));
    // Blocking and then unblocking the window, as a modal message box does, must end the drag even
    // with the left button still held.
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(&floating, &blocked);
    QEvent unblocked(QEvent::WindowUnblocked);
    QApplication::sendEvent(&floating, &unblocked);
    sendMouse(&floating, QEvent::MouseMove, QPointF(10, 10), QPointF(900, 700), Qt::NoButton,
              Qt::LeftButton);
    // The window stays at (600, 400) and does not jump to follow the pointer to (900, 700).
    QCOMPARE(floating.pos(), QPoint(600, 400));
}

void TestFloating::menuHoldsTheDesignedItems() {
    TestLauncher t;
    Form8& holder = t.forms().get<Form8>();
    QVERIFY(!holder.isVisible());
    // Each item as "name caption", marked when it is not a plain enabled item.
    const auto describe = [](const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* a : actions) {
            // Any item that is disabled, hidden, checkable or has a shortcut is marked " (not
            // plain)".
            const bool plain =
                a->isEnabled() && a->isVisible() && !a->isCheckable() && a->shortcut().isEmpty();
            // Separators show as "-", and items holding a submenu get " ▸".
            out << a->objectName() + u' ' + (a->isSeparator() ? u"-"_s : a->text()) +
                       (a->menu() ? u" ▸"_s : QString()) + (plain ? QString() : u" (not plain)"_s);
        }
        return out;
    };
    QCOMPARE(describe(holder.Menu->actions()),
             (QStringList{u"工具 小工具 ▸"_s, u"隔开2 -"_s, u"关闭 返回主界面"_s,
                          u"不显示 不显示悬浮窗口"_s, u"隔开 -"_s, u"退出 退出登陆器"_s}));
    QCOMPARE(describe(holder.Tools->actions()),
             (QStringList{u"截图 截图"_s, u"缓存 清理IE缓存"_s, u"垃圾 清理系统垃圾"_s}));
    QCOMPARE(holder.Menu->objectName(), u"Menu"_s);
    QCOMPARE(holder.Menu->title(), u"菜单"_s);
    QCOMPARE(holder.windowTitle(), u"Form8"_s);
}

void TestFloating::menuItemsAct_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("cacheClears");
    QTest::addColumn<bool>("floatingShown");
    QTest::addColumn<int>("ends");
    // Columns: the action's object name, the programs started as "file state", the messages shown,
    // the browser cache clears, whether the floating window stays visible, and how many times the
    // launcher ended.
    QTest::newRow("截图") << u"截图"_s << QStringList{kSnapShot + u" min"_s} << QStringList{} << 0
                          << true << 0;
    // The batch file runs minimized, one cache clear takes place, and a message says it is done.
    QTest::newRow("清理IE缓存") << u"缓存"_s << QStringList{u"IE缓存清理.bat min"_s}
                                << QStringList{u"IE缓存清理完毕"_s} << 1 << true << 0;
    QTest::newRow("清理系统垃圾") << u"垃圾"_s << QStringList{u"xtql.bat normal"_s} << QStringList{}
                                  << 0 << true << 0;
    // Exit starts nothing and ends the launcher once.
    QTest::newRow("退出登陆器") << u"退出"_s << QStringList{} << QStringList{} << 0 << true << 1;
}

void TestFloating::menuItemsAct() {
    QFETCH(QString, item);
    QFETCH(QStringList, started);
    QFETCH(QStringList, messages);
    QFETCH(int, cacheClears);
    QFETCH(bool, floatingShown);
    QFETCH(int, ends);
    TestLauncher t;
    Form7& floating = enterFloatingMode(t);
    // Items are found by their object names, as listed in menuHoldsTheDesignedItems.
    auto* action = t.forms().get<Form8>().findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(startedPrograms(t.fake.processes), started);
    QCOMPARE(t.fake.messages.texts(), messages);
    QCOMPARE(t.fake.browsers.cacheClears, cacheClears);
    QCOMPARE(floating.isVisible(), floatingShown);
    QVERIFY(!t.forms().get<Form1>().isVisible());
    QCOMPARE(t.endCount, ends);
    // The batch file it starts is written into the working directory first.
    if (item == u"垃圾"_s) QVERIFY(QFileInfo::exists(u"xtql.bat"_s));
}

// The window manager's close (Alt+F4, the task bar) leads back too: hiding the floating window
// alone would leave nothing on screen.
void TestFloating::backToMainAsDoubleClick_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("double-click") << u"double-click"_s;
    QTest::newRow("返回主界面") << u"返回主界面"_s;
    QTest::newRow("close request") << u"close request"_s;
}

void TestFloating::backToMainAsDoubleClick() {
    QFETCH(QString, way);
    TestLauncher t;
    t.forms().get<Form1>().show();
    t.forms().get<Form6>().show();
    Form7& floating = enterFloatingMode(t);
    floating.move(400, 300);
    if (way == u"返回主界面") {
        t.forms().get<Form8>().BackToMain->trigger();
    } else if (way == u"close request") {
        // The refused close hides the floating window and brings the main window back.
        QVERIFY(!floating.close());  // refused: the window is hidden, not closed
    } else {
        QTest::mouseDClick(&floating, Qt::LeftButton, {}, QPoint(50, 50));
    }
    Form1& main = t.forms().get<Form1>();
    QVERIFY(main.isVisible());
    // The main window is active, not just visible, so it takes the keyboard at once.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QVERIFY(!floating.isVisible());
    QVERIFY(t.forms().exists<Form7>());  // hidden, not destroyed
    // The hidden floating window keeps its place for the next time.
    QCOMPARE(floating.pos(), QPoint(400, 300));
    // Form6, open before floating mode, is not brought back with the main window.
    QVERIFY(!t.forms().get<Form6>().isVisible());  // the dialogs stay hidden
    QCOMPARE(t.endCount, 0);
}

// Into the notification area: with a working one the icon is the way back and no window
// shows; where no icon could be put there, the main window comes back rather than leaving
// nothing on the screen.
void TestFloating::hideFloatingLeavesAWayBack_data() {
    QTest::addColumn<bool>("iconTaken");
    QTest::newRow("icon taken") << true;
    QTest::newRow("icon refused") << false;
}

void TestFloating::hideFloatingLeavesAWayBack() {
    QFETCH(bool, iconTaken);
    TestLauncher t;
    // Makes the fake notification area accept or refuse the icon.
    t.fake.tray.addSucceeds = iconTaken;
    Form7& floating = enterFloatingMode(t);
    t.forms().get<Form8>().HideFloating->trigger();
    QVERIFY(!floating.isVisible());
    QVERIFY(t.forms().exists<Form7>());
    QCOMPARE(t.fake.tray.isShown(), iconTaken);
    // The main window comes back exactly when no icon was placed.
    QCOMPARE(t.forms().get<Form1>().isVisible(), !iconTaken);
    QCOMPARE(t.endCount, 0);
}

// A host without a notification area cannot take the icon: the main window comes back.
void TestFloating::hideFloatingWithoutNotificationAreaShowsTheMainWindow() {
    TestLauncher t;
    // The fake reports no notification area at all.
    t.fake.tray.hasNotificationArea = false;
    Form7& floating = enterFloatingMode(t);
    t.forms().get<Form8>().HideFloating->trigger();
    QVERIFY(!floating.isVisible());
    QVERIFY(t.forms().get<Form1>().isVisible());
    QCOMPARE(t.endCount, 0);
}

void TestFloating::escapeClosesTheMenuWithoutAction() {
    TestLauncher t;
    Form7& floating = enterFloatingMode(t);
    QTest::mousePress(&floating, Qt::RightButton, {}, QPoint(50, 50));
    QMenu* popup = t.forms().get<Form8>().Menu;
    QVERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    // The menu may close only once the event loop runs, so the check is retried.
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(floating.isVisible());
    QVERIFY(!t.forms().get<Form1>().isVisible());
    QVERIFY(t.fake.processes.started.empty());
    QVERIFY(t.fake.messages.shown.empty());
    QCOMPARE(t.endCount, 0);
}

// The floating window and its menu are widgets, so this needs a full QApplication.
QTEST_MAIN(TestFloating)
#include "test_floating.moc"
