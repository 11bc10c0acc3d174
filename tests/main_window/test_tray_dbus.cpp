// The real notification-area icon on a D-Bus panel: a private session bus with
// status_notifier_host.py as its StatusNotifierWatcher and panel, on an X server of its own
// (CTest runs this under dbus-run-session and xvfb-run). Such a panel sends an activation for
// a left click and never a double-click. The panel can be made to answer nothing for a while
// (a busy desktop), to stop answering for good, to leave its watcher, or to end.
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <csignal>

#include "RealTrayLauncher.h"
#include "TestLauncher.h"
#include "app/WindowLook.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "main_window/Form1.h"
#include "platform/QtTrayIcon.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kPanelWaitMs = 20000;  // generous: a loaded machine, a python start-up

// status_notifier_host.py in a process of its own; its lines are kept as they come.
class Panel {
  public:
    ~Panel() { end(); }

    bool start() {
        lines_.clear();
        seen_ = 0;
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(
            u"/usr/bin/python3"_s,
            {QStringLiteral(ZARVOK_SOURCE_DIR "/tests/main_window/status_notifier_host.py")});
        if (!waitFor(u"ready"_s)) {
            qWarning(
                "the D-Bus panel did not start (python3-dbus and python3-gi installed? "
                "scripts/setup)");
            return false;
        }
        return true;
    }

    // Sends a command (a method name, as a panel calls it on the icon).
    void send(const QString& command) { process_.write(command.toUtf8() + '\n'); }

    // Waits for a line that starts with `prefix`; gives the whole line, or nothing.
    std::optional<QString> waitFor(const QString& prefix, int timeoutMs = kPanelWaitMs) {
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (process_.canReadLine())
                lines_ << QString::fromUtf8(process_.readLine()).trimmed();
            for (qsizetype i = seen_; i < lines_.size(); ++i) {
                if (lines_[i].startsWith(prefix)) {
                    seen_ = i + 1;
                    return lines_[i];
                }
            }
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return {};
            QTest::qWait(20);  // the launcher's own events go on meanwhile
        }
    }

    // Stops the panel where it stands: it answers nothing from now on, and holds its names.
    void freeze() { ::kill(pid_t(process_.processId()), SIGSTOP); }

    // Ends the panel, watcher and all, as a panel that is quit or crashes.
    void end() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }

    QStringList lines() const { return lines_; }

  private:
    QProcess process_;
    QStringList lines_;
    qsizetype seen_ = 0;
};

// The longest pause between the ticks of a short timer on the interface thread: a call that
// waits for another process shows as one long pause.
class TickGaps {
  public:
    TickGaps() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, clock_.restart()); });
        clock_.start();
        timer_.start();
    }
    qint64 longestMs() const { return longest_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// The real icon put onto a D-Bus panel.
struct PanelTrayLauncher : RealTrayLauncher {
    // Into the panel, once the launcher has learned that one is there.
    void minimizeInto(Panel& panel) {
        QTRY_VERIFY_WITH_TIMEOUT(tray.available(), kPanelWaitMs);
        main.Command5->click();
        QVERIFY(!main.isVisible());
        QVERIFY(panel.waitFor(u"registered "_s));
    }

    // 最小化到托盘 while the panel answers nothing: the main window goes at once, without
    // the click waiting for the panel. The dialogs the minimize hides are made beforehand, as
    // after a while of use, so that the click's time is the icon's.
    void minimizeAtOnce() {
        QTRY_VERIFY_WITH_TIMEOUT(tray.available(), kPanelWaitMs);
        forms().get<Form2>();
        forms().get<Form3>();
        forms().get<Form4>();
        forms().get<Form5>();
        QElapsedTimer click;
        click.start();
        main.Command5->click();
        const qint64 clickMs = click.elapsed();
        QVERIFY(!main.isVisible());
        QVERIFY(tray.isShown());
        QVERIFY2(clickMs < 500, qPrintable(u"the click took %1 ms"_s.arg(clickMs)));
    }

    FormRegistry& forms() { return launcher.forms(); }
};

}  // namespace

class TestTrayDBus : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void panelActivationRestoresAndNothingElseDoes();
    void busyPanelKeepsTheIcon_data();
    void busyPanelKeepsTheIcon();
    void goneAreaBringsTheMainWindowBack_data();
    void goneAreaBringsTheMainWindowBack();
    void busyPanelAtMinimizeGetsTheIconOnceItAnswers();
    void busyPanelAtRestoreAndNextMinimize();
    void panelThatNeverAnswersThenEnds();
    void refusedIconBringsTheMainWindowBack();

  private:
    Panel panel_;
};

void TestTrayDBus::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    // The panel comes first: Qt chooses the D-Bus kind for its icons when one is there.
    QVERIFY(panel_.start());
}

// The icon registers with its tip and its pictures; the panel's activation (a left click)
// brings the main window back and takes the icon out; its middle click, context-menu request
// and scrolling leave everything hidden.
void TestTrayDBus::panelActivationRestoresAndNothingElseDoes() {
    PanelTrayLauncher l;
    l.minimizeInto(panel_);
    QCOMPARE(panel_.waitFor(u"tooltip"_s).value_or(QString()), u"tooltip Zarvok简洁登陆器"_s);
    const QString pixmaps = panel_.waitFor(u"pixmaps"_s).value_or(QString());
    for (const char* size : {"16x16", "24x24", "32x32", "48x48"})
        QVERIFY2(pixmaps.contains(QLatin1String(size)), qPrintable(pixmaps));

    for (const QString& call : {u"SecondaryActivate"_s, u"ContextMenu"_s, u"Scroll"_s}) {
        panel_.send(call);
        QVERIFY2(panel_.waitFor(u"sent "_s + call), qPrintable(call));
        QTest::qWait(300);  // the call has been answered; its effects are in the queue
        QVERIFY2(!l.main.isVisible(), qPrintable(call));
        QVERIFY(l.tray.isShown());
    }

    panel_.send(u"Activate"_s);
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(QTest::qWaitForWindowActive(&l.main));
    QVERIFY(!l.tray.isShown());
    QVERIFY(panel_.waitFor(u"unregistered "_s));
    QVERIFY(l.fake.messages.shown.empty());
}

void TestTrayDBus::busyPanelKeepsTheIcon_data() {
    QTest::addColumn<int>("seconds");
    QTest::newRow("3 s") << 3;
    QTest::newRow("10 s") << 10;
}

// A panel that answers nothing for a while is still there: the main window stays hidden and
// the icon in place, the interface thread waits for nothing meanwhile, and the panel's
// activation afterwards restores as always.
void TestTrayDBus::busyPanelKeepsTheIcon() {
    QFETCH(int, seconds);
    PanelTrayLauncher l;
    l.minimizeInto(panel_);

    panel_.send(u"stall %1"_s.arg(seconds));
    QVERIFY(panel_.waitFor(u"stalling"_s));
    TickGaps gaps;
    QVERIFY(panel_.waitFor(u"awake"_s, seconds * 1000 + kPanelWaitMs));
    QVERIFY2(gaps.longestMs() < 1000, qPrintable(QString::number(gaps.longestMs())));
    QVERIFY(!l.main.isVisible());
    QVERIFY(l.tray.isShown());

    panel_.send(u"Activate"_s);
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(!l.tray.isShown());
    QVERIFY(l.fake.messages.shown.empty());
}

void TestTrayDBus::goneAreaBringsTheMainWindowBack_data() {
    QTest::addColumn<bool>("panelEnds");
    QTest::newRow("panel process ended") << true;
    QTest::newRow("watcher kept, host gone") << false;
}

// The panel ends, or leaves its watcher, while the launcher sits in it: the main window comes
// back by itself (from an ended process within 2 s), and with a panel again the next minimize
// puts a fresh icon there.
void TestTrayDBus::goneAreaBringsTheMainWindowBack() {
    QFETCH(bool, panelEnds);
    PanelTrayLauncher l;
    l.minimizeInto(panel_);

    if (panelEnds) {
        panel_.end();
        QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), 2000);
    } else {
        panel_.send(u"host-gone"_s);
        QVERIFY(panel_.waitFor(u"host gone"_s));
        QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    }
    QVERIFY(QTest::qWaitForWindowActive(&l.main));
    QVERIFY(!l.tray.isShown());
    QVERIFY(!l.tray.available());
    QCOMPARE(l.main.trayIconData().owner, nullptr);

    panel_.end();
    QVERIFY(panel_.start());
    l.minimizeInto(panel_);
    panel_.send(u"Activate"_s);
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(l.fake.messages.shown.empty());
}

// The panel answers nothing for 10 s from before the click: the main window goes at once,
// and once the panel answers, the icon is registered with its tip and pictures readable, and
// the panel's activation restores.
void TestTrayDBus::busyPanelAtMinimizeGetsTheIconOnceItAnswers() {
    PanelTrayLauncher l;
    QTRY_VERIFY_WITH_TIMEOUT(l.tray.available(), kPanelWaitMs);
    panel_.send(u"stall 10"_s);
    QVERIFY(panel_.waitFor(u"stalling"_s));
    TickGaps gaps;
    l.minimizeAtOnce();
    QVERIFY(panel_.waitFor(u"awake"_s, 10000 + kPanelWaitMs));
    QVERIFY2(gaps.longestMs() < 1000, qPrintable(QString::number(gaps.longestMs())));

    QVERIFY(panel_.waitFor(u"registered "_s));
    QCOMPARE(panel_.waitFor(u"tooltip"_s).value_or(QString()), u"tooltip Zarvok简洁登陆器"_s);
    QVERIFY(panel_.waitFor(u"pixmaps 16x16"_s));
    const QRgb middle =
        QGuiApplication::windowIcon().pixmap(QSize(16, 16), 1.0).toImage().pixel(8, 8);
    QCOMPARE(panel_.waitFor(u"middle16"_s).value_or(QString()),
             u"middle16 %1"_s.arg(middle, 8, 16, QLatin1Char('0')));
    QCOMPARE(panel_.waitFor(u"item"_s).value_or(QString()),
             u"item ApplicationStatus Active activates"_s);
    QVERIFY(!l.main.isVisible());
    panel_.send(u"Activate"_s);
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(!l.tray.isShown());
    QVERIFY(panel_.waitFor(u"unregistered "_s));
    QVERIFY(l.fake.messages.shown.empty());
}

// The panel activates the icon and then answers nothing for 10 s: the icon is taken out and
// put in again meanwhile without waiting for it; once it answers, it holds the new icon only,
// whose activation restores.
void TestTrayDBus::busyPanelAtRestoreAndNextMinimize() {
    PanelTrayLauncher l;
    l.minimizeInto(panel_);
    panel_.send(u"Activate"_s);
    panel_.send(u"stall 10"_s);
    QVERIFY(panel_.waitFor(u"stalling"_s));
    TickGaps gaps;
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(!l.tray.isShown());
    QVERIFY(QTest::qWaitForWindowActive(&l.main));
    l.minimizeAtOnce();
    QVERIFY(panel_.waitFor(u"awake"_s, 10000 + kPanelWaitMs));
    QVERIFY2(gaps.longestMs() < 1000, qPrintable(QString::number(gaps.longestMs())));

    QVERIFY(panel_.waitFor(u"registered "_s));
    // Activated once the panel has read it, as a player can only click an icon shown: an icon
    // activated away while the panel still reads it is gone before the panel's questions.
    QVERIFY(panel_.waitFor(u"item"_s));
    panel_.send(u"Activate"_s);
    QVERIFY(panel_.waitFor(u"sent Activate"_s));
    QVERIFY2(panel_.lines().filter(u"failed "_s).isEmpty(), qPrintable(panel_.lines().join(u'\n')));
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(!l.tray.isShown());
    QVERIFY(l.fake.messages.shown.empty());
}

// The panel stops answering for good, holding its names, and the launcher minimizes: the main
// window goes at once. When the panel's process ends, its names go with it and the main
// window comes back by itself.
void TestTrayDBus::panelThatNeverAnswersThenEnds() {
    PanelTrayLauncher l;
    QTRY_VERIFY_WITH_TIMEOUT(l.tray.available(), kPanelWaitMs);
    panel_.freeze();
    TickGaps gaps;
    l.minimizeAtOnce();
    QTest::qWait(3000);
    QVERIFY(!l.main.isVisible());
    QVERIFY(l.tray.isShown());
    panel_.end();
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), 2000);
    QVERIFY2(gaps.longestMs() < 1000, qPrintable(QString::number(gaps.longestMs())));
    QVERIFY(!l.tray.isShown());
    QVERIFY(l.fake.messages.shown.empty());
    QVERIFY(panel_.start());  // for what comes after
}

// The area answers the registration with an error: with no icon there would be no way back,
// so the main window comes back by itself, and a later minimize tries again.
void TestTrayDBus::refusedIconBringsTheMainWindowBack() {
    PanelTrayLauncher l;
    QTRY_VERIFY_WITH_TIMEOUT(l.tray.available(), kPanelWaitMs);
    panel_.send(u"refuse on"_s);
    QVERIFY(panel_.waitFor(u"refusing on"_s));
    l.main.Command5->click();
    QVERIFY(!l.main.isVisible());
    QVERIFY(panel_.waitFor(u"refused "_s));
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(!l.tray.isShown());

    panel_.send(u"refuse off"_s);
    QVERIFY(panel_.waitFor(u"refusing off"_s));
    l.minimizeInto(panel_);
    panel_.send(u"Activate"_s);
    QTRY_VERIFY_WITH_TIMEOUT(l.main.isVisible(), kPanelWaitMs);
    QVERIFY(l.fake.messages.shown.empty());
}

QTEST_MAIN(TestTrayDBus)
#include "test_tray_dbus.moc"
