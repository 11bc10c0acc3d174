// The screenshot program on a fixed picture instead of the screen: picking a rectangle with
// the mouse and keys, cutting out its pixels, saving and copying the shot.
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "Selection.h"
#include "ShotFiles.h"
#include "SnapShotOverlay.h"
#include "SnapShotSession.h"

using namespace Qt::StringLiterals;

using namespace zarvok::snapshot;

namespace {

// Every pixel tells where it is: red = x, green = y.
QImage positionPicture(int width = 200, int height = 120, qreal ratio = 1.0) {
    // qRgb keeps only the low eight bits of each part, so pixels stay distinct only up to 256 in
    // each direction; the default 200 x 120 stays within that.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x, y, 7));
    // The ratio is set after filling, so with ratio 2 the 200 x 120 pixels cover 100 x 60 logical
    // units.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// The shot shows exactly the pixels of that part of the picture.
bool showsPart(const QImage& shot, const QRect& part) {
    // A size mismatch fails at once, so the loop below never reads outside the shot.
    if (shot.size() != part.size()) return false;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (QColor(shot.pixel(x, y)) != QColor(qRgb(part.x() + x, part.y() + y, 7)))
                return false;
    return true;
}

void drag(QWidget* surface, QPoint from, QPoint to) {
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    // A move halfway gives the selection one move in between before it reaches the end point.
    QTest::mouseMove(surface, (from + to) / 2);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
}

// As a mouse sends it: press, release, then the double-click in place of the second press.
void doubleClick(QWidget* surface, QPoint at) {
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
}

}  // namespace

// Tests the picking logic on its own first, then the picking surface, saving and the whole
// session.
class TestSnapShot : public QObject {
    Q_OBJECT

  private slots:
    // Spanning a rectangle on a 200 x 120 picture, in every direction and past its edges.
    void dragsSpanRectangles_data() {
        // The picture is 200 x 120; points outside it are clamped to its edges.
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("down right") << QPoint(30, 20) << QPoint(150, 90) << QRect(30, 20, 120, 70);
        QTest::newRow("up left") << QPoint(150, 90) << QPoint(30, 20) << QRect(30, 20, 120, 70);
        QTest::newRow("up right") << QPoint(30, 90) << QPoint(150, 20) << QRect(30, 20, 120, 70);
        QTest::newRow("down left") << QPoint(150, 20) << QPoint(30, 90) << QRect(30, 20, 120, 70);
        // (180, 100) to (500, 400) is clamped to (200, 120), giving 20 x 20.
        QTest::newRow("past right and bottom")
            << QPoint(180, 100) << QPoint(500, 400) << QRect(180, 100, 20, 20);
        // (-50, -9) is clamped to (0, 0), so the rectangle runs from there to the press point (20,
        // 10).
        QTest::newRow("past left and top")
            << QPoint(20, 10) << QPoint(-50, -9) << QRect(0, 0, 20, 10);
        // The press (-30, 300) is clamped to (0, 120), and with the release at (10, 100) that
        // spans (0, 100, 10, 20).
        QTest::newRow("pressed off the picture")
            << QPoint(-30, 300) << QPoint(10, 100) << QRect(0, 100, 10, 20);
        QTest::newRow("whole picture")
            << QPoint(-1, -1) << QPoint(999, 999) << QRect(0, 0, 200, 120);
        // No area, so no rectangle at all.
        QTest::newRow("click without moving") << QPoint(40, 40) << QPoint(40, 40) << QRect();
        // Zero height counts as empty too.
        QTest::newRow("a line") << QPoint(40, 40) << QPoint(90, 40) << QRect();
    }
    void dragsSpanRectangles() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        Selection selection(QSize(200, 120));
        selection.press(from);
        selection.moveTo(to);
        selection.release(to);
        // A default QRect in the row means an empty selection is expected.
        if (expected.isNull())
            QVERIFY(selection.isEmpty());
        else
            QCOMPARE(selection.rect(), expected);
    }

    // Pressing inside a picked rectangle drags it along, never off the picture.
    void pickedRectangleMoves_data() {
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("expected");
        // The picked rectangle spans (50, 40) to (90, 70), i.e. 40 x 30. Moved by (10, -5), its
        // corner goes to (60, 35).
        QTest::newRow("a little") << QPoint(10, -5) << QRect(60, 35, 40, 30);
        // The corner stops at 200 − 40 = 160 and 120 − 30 = 90.
        QTest::newRow("far right and down") << QPoint(500, 500) << QRect(160, 90, 40, 30);
        QTest::newRow("far left and up") << QPoint(-500, -500) << QRect(0, 0, 40, 30);
    }
    void pickedRectangleMoves() {
        QFETCH(QPoint, by);
        QFETCH(QRect, expected);
        Selection selection(QSize(200, 120));
        selection.press({50, 40});
        selection.release({90, 70});
        // (60, 50) lies inside the picked rectangle, so this press drags it rather than starting a
        // new one.
        selection.press({60, 50});
        selection.release(QPoint(60, 50) + by);
        QCOMPARE(selection.rect(), expected);
    }

    // On a screen with two device pixels per logical one the shot has the device pixels.
    void shotHasTheDevicePixels() {
        const QImage screen = positionPicture(200, 120, 2.0);
        // Logical (10, 5, 30, 20) at ratio 2 becomes device pixels (20, 10, 60, 40).
        const QImage shot = cropShot(screen, QRect(10, 5, 30, 20));
        // The shot's ratio is 1, so its 60 x 40 pixels are taken at face value.
        QCOMPARE(shot.devicePixelRatio(), 1.0);
        QVERIFY(showsPart(shot, QRect(20, 10, 60, 40)));
    }

    // What the user does on the picking surface and what comes of it.
    void pickingSurface_data() {
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("outcome");  // taken, given up, nothing yet
        QTest::newRow("Enter") << "enter"
                               << "taken";
        QTest::newRow("keypad Enter") << "keypad enter"
                                      << "taken";
        QTest::newRow("double-click inside") << "double-click inside"
                                             << "taken";
        // A double-click outside drops the pick without giving up.
        QTest::newRow("double-click outside") << "double-click outside"
                                              << "nothing yet";
        QTest::newRow("Esc") << "esc"
                             << "given up";
        // The first right click drops the rectangle, and the second, with nothing picked, gives
        // up.
        QTest::newRow("right click drops, second gives up") << "right twice"
                                                            << "given up";
    }
    void pickingSurface() {
        QFETCH(QString, finish);
        QFETCH(QString, outcome);

        SnapShotOverlay surface(positionPicture());
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        QSignalSpy accepted(&surface, &SnapShotOverlay::accepted);
        QSignalSpy cancelled(&surface, &SnapShotOverlay::cancelled);

        // Dragged up and left; the rectangle comes out normalised.
        drag(&surface, {140, 80}, {40, 30});
        QCOMPARE(surface.selection(), QRect(40, 30, 100, 50));
        if (finish == "enter") {
            QTest::keyClick(&surface, Qt::Key_Return);
        } else if (finish == "keypad enter") {
            // Keypad Enter arrives as Key_Enter with the keypad modifier, a different key from
            // Return.
            QTest::keyClick(&surface, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (finish == "double-click inside") {
            // (90, 50) lies inside (40, 30, 100, 50).
            doubleClick(&surface, {90, 50});
        } else if (finish == "double-click outside") {
            // (180, 110) lies past the rectangle's edge at (140, 80).
            doubleClick(&surface, {180, 110});
            QTest::keyClick(&surface, Qt::Key_Return);  // nothing picked: Enter does nothing
        } else if (finish == "esc") {
            QTest::keyClick(&surface, Qt::Key_Escape);
        } else if (finish == "right twice") {
            QTest::mouseClick(&surface, Qt::RightButton, {}, {90, 50});
            QVERIFY(surface.selection().isEmpty());
            QCOMPARE(cancelled.size(), 0);
            QTest::mouseClick(&surface, Qt::RightButton, {}, {90, 50});
        }

        QCOMPARE(cancelled.size(), outcome == "given up" ? 1 : 0);
        QCOMPARE(accepted.size(), outcome == "taken" ? 1 : 0);
        if (outcome == "taken") {
            // The first argument of the only accepted signal carries the shot as a QImage.
            QVERIFY(showsPart(accepted.at(0).at(0).value<QImage>(), QRect(40, 30, 100, 50)));
            QTest::keyClick(&surface, Qt::Key_Return);  // taken once only
            QCOMPARE(accepted.size(), 1);
        }
    }

    void shotsAreSavedUnderATimestampedName() {
        QTemporaryDir home;
        // The folder has two levels and neither exists yet; saveShot has to create them for
        // a.saved to hold.
        const QString folder = home.filePath(u"图片/截图"_s);  // not there yet
        // A fixed time makes the name predictable: 20261212_213000.
        const QDateTime when(QDate(2026, 12, 12), QTime(21, 30, 0));
        const QImage first = cropShot(positionPicture(), QRect(10, 20, 30, 40));
        const QImage second = cropShot(positionPicture(), QRect(0, 0, 5, 5));

        const SavedShot a = saveShot(first, folder, when);
        const SavedShot b = saveShot(second, folder, when);  // the same second
        QVERIFY(a.saved);
        QVERIFY(b.saved);
        QCOMPARE(QFileInfo(a.path).fileName(), u"Zarvok截图_20261212_213000.png"_s);
        // The second shot in the same second gets the suffix _2 instead of replacing the first.
        QCOMPARE(QFileInfo(b.path).fileName(), u"Zarvok截图_20261212_213000_2.png"_s);
        QCOMPARE(QFileInfo(a.path).absolutePath(), QDir(folder).absolutePath());
        // Each file keeps its own pixels, so b did not overwrite a.
        QVERIFY(showsPart(QImage(a.path, "PNG"), QRect(10, 20, 30, 40)));
        QVERIFY(showsPart(QImage(b.path, "PNG"), QRect(0, 0, 5, 5)));

        // A file where the folder should be: not saved, and said so.
        const QString blocked = home.filePath(u"blocked"_s);
        // An empty file takes the folder's path, so no folder can be made there.
        QFile(blocked).open(QIODevice::WriteOnly);
        QVERIFY(!saveShot(first, blocked, when).saved);
    }

    // The whole program: picked, saved, on the clipboard, and the user told where.
    void sessionSavesCopiesAndTells() {
        QTemporaryDir folder;
        SnapShotSession session(positionPicture(), folder.path());
        QSignalSpy finished(&session, &SnapShotSession::finished);
        session.overlay()->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.overlay()));

        // Spans (20, 10, 50, 30) on the picture.
        drag(session.overlay(), {20, 10}, {70, 40});
        QTest::keyClick(session.overlay(), Qt::Key_Return);

        QVERIFY(!session.overlay()->isVisible());
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // The stamp is matched only as eight digits and six digits, since this test does not fix
        // the session's time.
        QVERIFY(
            QRegularExpression(u"^Zarvok截图_\\d{8}_\\d{6}\\.png$"_s).match(files[0]).hasMatch());
        const QString path = QDir(folder.path()).filePath(files[0]);
        QVERIFY(showsPart(QImage(path, "PNG"), QRect(20, 10, 50, 30)));
        // The clipboard holds the same pixels as the saved file.
        QVERIFY(showsPart(QGuiApplication::clipboard()->image(), QRect(20, 10, 50, 30)));

        QVERIFY(session.notice());
        QVERIFY(session.notice()->isVisible());
        const QString told = session.notice()->findChild<QLabel*>(u"NoticeText"_s)->text();
        // The notice shows the path with the platform's own separators.
        QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
        // finished waits until the notice is confirmed.
        QCOMPARE(finished.size(), 0);
        session.notice()->findChild<QPushButton*>(u"NoticeOk"_s)->click();
        QCOMPARE(finished.size(), 1);
    }

    void sessionGivenUpSavesNothing() {
        QTemporaryDir folder;
        SnapShotSession session(positionPicture(), folder.path());
        QSignalSpy finished(&session, &SnapShotSession::finished);
        session.overlay()->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.overlay()));
        drag(session.overlay(), {20, 10}, {70, 40});
        QTest::keyClick(session.overlay(), Qt::Key_Escape);
        // Giving up finishes at once, with no notice and no file.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!session.overlay()->isVisible());
        QVERIFY(!session.notice());
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_MAIN(TestSnapShot)
#include "test_snapshot.moc"
