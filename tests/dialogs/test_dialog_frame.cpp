// The frame the small dialogs share, seen through the about box, the feedback dialog and
// its notice: look and place as designed, moving, closing, coming back centred.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "DialogTestSupport.h"
#include "TestLauncher.h"
#include "app/ClickLabel.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"

using namespace zarvok;
using namespace zarvok::test;

using Places = QMap<QString, QRect>;

namespace {

DialogFrame& open(FormRegistry& forms, const QString& name) {
    if (name == "Form3") return forms.get<Form3>();
    if (name == "Form4") return forms.get<Form4>();
    return forms.get<Form5>();
}

// Uses the same name-to-type mapping as open, but only asks whether the registry holds that dialog
// now. Tests call it after a close to prove the dialog was unloaded.
bool exists(FormRegistry& forms, const QString& name) {
    if (name == "Form3") return forms.exists<Form3>();
    if (name == "Form4") return forms.exists<Form4>();
    return forms.exists<Form5>();
}

// A point of each dialog's picture that no control covers.
QPoint bareBackground(const QString& name) {
    // The about box is laid out differently, so it needs its own point; the feedback dialog and
    // the notice share (20, 150). The same point is used for comparing pixels and for pressing to
    // move, so it must stay clear of every control in each of these dialogs.
    return name == "Form3" ? QPoint(40, 100) : QPoint(20, 150);
}

// Looks up a ClickLabel by object name. A missing label stops the whole run with qFatal, so
// callers never pass null to a mouse click.
ClickLabel* label(QWidget& dialog, const QString& name) {
    auto* found = dialog.findChild<ClickLabel*>(name);
    if (!found) qFatal("no label %s", qPrintable(name));
    return found;
}

}  // namespace

// Each *_data slot feeds rows to the test of the same name. Every test builds its own
// TestLauncher, so each row starts with an empty form registry.
class TestDialogFrame : public QObject {
    Q_OBJECT
  private slots:
    void eachDialogAsDesigned_data();
    void eachDialogAsDesigned();
    void anyButtonOnTheBackgroundMoves_data();
    void anyButtonOnTheBackgroundMoves();
    void closingUnloadsTheDialog_data();
    void closingUnloadsTheDialog();
    void aClickIsALeftPressAndReleaseOverTheLabel();
    void reopeningAfterAMoveIsCentredAgain_data();
    void reopeningAfterAMoveIsCentredAgain();
};

// Sizes differ by a pixel or so between the dialogs (392×179, 391×175, 390×178), while the picture
// checked below is always 391×179. The control rectangles are the exact geometry each dialog must
// give its children.
void TestDialogFrame::eachDialogAsDesigned_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Places>("places");

    QTest::newRow("about box") << "Form3"
                               << "关于" << QSize(392, 179)
                               << Places{{"Label1", {360, 0, 33, 25}},
                                         {"Label2", {296, 136, 73, 33}}};
    QTest::newRow("feedback") << "Form4"
                              << "意见反馈" << QSize(391, 175)
                              << Places{{"Text1", {64, 64, 273, 18}},
                                        {"Text2", {64, 88, 313, 41}},
                                        {"Label1", {208, 136, 65, 25}},
                                        {"Label2", {360, 0, 33, 25}},
                                        {"Label3", {296, 136, 73, 25}}};
    QTest::newRow("notice") << "Form5"
                            << "发送成功" << QSize(390, 178)
                            << Places{{"Label1", {360, 0, 33, 25}}, {"Label2", {288, 136, 81, 25}}};
}

void TestDialogFrame::eachDialogAsDesigned() {
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(Places, places);
    // The extra widget is handed to startWithTheLaunchersIcon before any dialog opens, so that
    // showsTheLaunchersIcon below has an icon to compare against.
    TestLauncher t;
    QWidget first;
    startWithTheLaunchersIcon(t, first);

    DialogFrame& dialog = open(t.forms(), form);
    dialog.showModal();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.objectName(), form);
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.size(), size);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowType(), Qt::Tool);  // no task-bar button
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    // QTRY_VERIFY retries until its timeout, because the icon may reach the window only after it
    // is exposed.
    QTRY_VERIFY(showsTheLaunchersIcon(dialog));
    // One pixel of slack allows for centring when the screen and the dialog differ by an odd
    // number of pixels, which puts the centre on a half pixel.
    QVERIFY2(distanceFromScreenCentre(dialog) <= 1, qPrintable(form));
    // Each named control must exist, sit at exactly its designed rectangle and be visible; a
    // missing one fails with its name as the message.
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        QWidget* control = dialog.findChild<QWidget*>(it.key());
        QVERIFY2(control, qPrintable(it.key()));
        QCOMPARE(control->geometry(), it.value());
        QVERIFY(control->isVisible());
    }

    // The picture, unscaled from the top-left corner, is what shows between the controls.
    QCOMPARE(dialog.picture().size(), QSize(391, 179));
    const QImage shown = dialog.grab().toImage();
    const QImage picture = dialog.picture().toImage();
    // Two points near the top strip plus one bare background point. Equal colours at equal
    // coordinates show the picture is drawn at the origin without scaling.
    for (const QPoint p : {QPoint(100, 5), QPoint(200, 12), bareBackground(form)})
        QCOMPARE(shown.pixelColor(p), picture.pixelColor(p));
}

void TestDialogFrame::anyButtonOnTheBackgroundMoves_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<Qt::MouseButton>("button");
    // Three dialogs times three buttons makes nine rows.
    for (const char* form : {"Form3", "Form4", "Form5"}) {
        QTest::addRow("%s left", form) << form << Qt::LeftButton;
        QTest::addRow("%s right", form) << form << Qt::RightButton;
        QTest::addRow("%s middle", form) << form << Qt::MiddleButton;
    }
}

void TestDialogFrame::anyButtonOnTheBackgroundMoves() {
    QFETCH(QString, form);
    QFETCH(Qt::MouseButton, button);
    TestLauncher t;
    DialogFrame& dialog = open(t.forms(), form);
    dialog.showModal();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The fake windowEffects records each request as a string; a move of this dialog is recorded
    // as, for example, "Form4 move".
    const QString moved = form + " move";

    // The labels over the faces are buttons, not move areas (released off the label, so
    // that nothing is clicked).
    for (ClickLabel* area : dialog.findChildren<ClickLabel*>()) {
        QTest::mousePress(area, button);
        // The release at (-5, -5) is relative to the label, so it lands outside it and cannot
        // count as a click that would close or clear anything.
        QTest::mouseRelease(area, button, {}, QPoint(-5, -5));
    }
    // No label of any kind may have asked for a move.
    QCOMPARE(t.fake.windowEffects.callsMatching(moved).size(), 0);

    // A single press on bare background, with any button, must ask for exactly one move, and the
    // dialog stays loaded.
    QTest::mousePress(&dialog, button, {}, bareBackground(form));
    QCOMPARE(t.fake.windowEffects.callsMatching(moved), QStringList{moved});
    QVERIFY(exists(t.forms(), form));
}

// Eight rows. The feedback dialog has no 确定 row, and its "×" is Label2, while for Form3 and Form5
// the "×" is Label1.
void TestDialogFrame::closingUnloadsTheDialog_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("closeBy");  // a label, or "system" for the window manager's close
    QTest::newRow("about ×") << "Form3"
                             << "Label1";
    QTest::newRow("about 确定") << "Form3"
                                << "Label2";
    QTest::newRow("about closed by the system") << "Form3"
                                                << "system";
    QTest::newRow("feedback ×") << "Form4"
                                << "Label2";
    QTest::newRow("feedback closed by the system") << "Form4"
                                                   << "system";
    QTest::newRow("notice ×") << "Form5"
                              << "Label1";
    QTest::newRow("notice 确定") << "Form5"
                                 << "Label2";
    QTest::newRow("notice closed by the system") << "Form5"
                                                 << "system";
}

void TestDialogFrame::closingUnloadsTheDialog() {
    QFETCH(QString, form);
    QFETCH(QString, closeBy);
    TestLauncher t;
    // QPointer turns null once the dialog is deleted, which lets the test watch the deletion
    // without holding a dangling reference.
    QPointer<DialogFrame> dialog = &open(t.forms(), form);
    dialog->showModal();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    if (closeBy == "system") {
        // close() goes through the same path as the window manager's close, with no label
        // involved.
        dialog->close();
    } else {
        QTest::mouseClick(label(*dialog, closeBy), Qt::LeftButton);
    }

    // The registry entry must be gone at once. Deletion itself may be deferred, so the null check
    // below retries.
    QVERIFY(!exists(t.forms(), form));
    QTRY_VERIFY(dialog.isNull());
    // Once the only modal dialog is gone, no modal widget may be left blocking the launcher.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestDialogFrame::aClickIsALeftPressAndReleaseOverTheLabel() {
    TestLauncher t;
    Form3& about = t.forms().get<Form3>();
    about.showModal();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    // Right and middle clicks, and a press dragged off before the release, do nothing.
    QTest::mouseClick(about.Label1, Qt::RightButton);
    QTest::mouseClick(about.Label1, Qt::MiddleButton);
    QTest::mousePress(about.Label1, Qt::LeftButton);
    // Releasing at (-40, 60) relative to the label means the press was dragged off it, so this
    // must not count as a click.
    QTest::mouseRelease(about.Label1, Qt::LeftButton, {}, QPoint(-40, 60));
    QVERIFY(t.forms().exists<Form3>());

    // Only a left press and release over the label closes the about box.
    QTest::mouseClick(about.Label1, Qt::LeftButton);
    QVERIFY(!t.forms().exists<Form3>());
}

// The label that closes each dialog: Label2 for the feedback dialog, Label1 for the other two.
void TestDialogFrame::reopeningAfterAMoveIsCentredAgain_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("closeLabel");
    QTest::newRow("about") << "Form3"
                           << "Label1";
    QTest::newRow("feedback") << "Form4"
                              << "Label2";
    QTest::newRow("notice") << "Form5"
                            << "Label1";
}

void TestDialogFrame::reopeningAfterAMoveIsCentredAgain() {
    QFETCH(QString, form);
    QFETCH(QString, closeLabel);
    TestLauncher t;
    QPointer<DialogFrame> first = &open(t.forms(), form);
    first->showModal();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    first->move(7, 9);  // where the user dragged it
    // QTRY_COMPARE allows the window system to apply the move asynchronously.
    QTRY_COMPARE(first->pos(), QPoint(7, 9));

    QTest::mouseClick(label(*first, closeLabel), Qt::LeftButton);
    // Waits for the old instance to be deleted, so the next open builds a new dialog rather than
    // returning the one that was moved.
    QTRY_VERIFY(first.isNull());
    DialogFrame& second = open(t.forms(), form);
    second.showModal();
    QVERIFY(QTest::qWaitForWindowExposed(&second));

    // The new instance must be centred again and must not inherit (7, 9).
    QVERIFY2(distanceFromScreenCentre(second) <= 1, qPrintable(form));
}

QTEST_MAIN(TestDialogFrame)
#include "test_dialog_frame.moc"
