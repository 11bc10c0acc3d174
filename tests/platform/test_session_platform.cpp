// Which window system the launcher asks for, from the session it starts in.
#include <QtTest>

#include "platform/SessionPlatform.h"

using namespace zarvok;
using namespace Qt::StringLiterals;

using Environment = QHash<QString, QString>;

class TestSessionPlatform : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives an environment, an argument list and the platform string chosenPlatform must
    // return; an empty expected string means it names no platform at all.
    void waylandWithAnXServerGoesToTheXServerUnlessTheUserChose_data() {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        const QStringList plain{u"zarvok-launcher"_s};
        // In Qt's list syntax this asks for the X server first and falls back to Wayland.
        const QString x11 = u"xcb;wayland"_s;
        const Environment waylandWithX{{u"WAYLAND_DISPLAY"_s, u"wayland-1"_s},
                                       {u"DISPLAY"_s, u":1"_s},
                                       {u"XDG_SESSION_TYPE"_s, u"wayland"_s}};

        QTest::newRow("Wayland session with Xwayland") << waylandWithX << plain << x11;
        // A Wayland socket alone marks a Wayland session, even with no XDG_SESSION_TYPE.
        QTest::newRow("Wayland socket only, no session type")
            << Environment{{u"WAYLAND_DISPLAY"_s, u"wayland-0"_s}, {u"DISPLAY"_s, u":0"_s}} << plain
            << x11;
        // XDG_SESSION_TYPE=wayland alone is enough too, since Qt would then use its default
        // socket.
        QTest::newRow("session type only (Qt's default socket)")
            << Environment{{u"XDG_SESSION_TYPE"_s, u"wayland"_s}, {u"DISPLAY"_s, u":0"_s}} << plain
            << x11;
        QTest::newRow("Wayland without an X server")
            << Environment{{u"WAYLAND_DISPLAY"_s, u"wayland-1"_s},
                           {u"XDG_SESSION_TYPE"_s, u"wayland"_s}}
            << plain << QString();
        // A DISPLAY that is set but empty counts as no X server.
        QTest::newRow("Wayland with an empty DISPLAY")
            << Environment{{u"WAYLAND_DISPLAY"_s, u"wayland-1"_s}, {u"DISPLAY"_s, QString()}}
            << plain << QString();
        QTest::newRow("X11 session")
            << Environment{{u"DISPLAY"_s, u":0"_s}, {u"XDG_SESSION_TYPE"_s, u"x11"_s}} << plain
            << QString();
        QTest::newRow("no display at all") << Environment{} << plain << QString();

        // The same hash is changed in place, so each of the next rows keeps the earlier rows'
        // insert; the third insert overwrites the value with an empty string.
        Environment chose = waylandWithX;
        chose.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
        QTest::newRow("user chose wayland") << chose << plain << QString();
        chose.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        QTest::newRow("user chose xcb") << chose << plain << QString();
        chose.insert(u"QT_QPA_PLATFORM"_s, QString());
        // An empty QT_QPA_PLATFORM is read like an unset one, so the X-first list comes back.
        QTest::newRow("empty QT_QPA_PLATFORM is no choice") << chose << plain << x11;
        QTest::newRow("-platform argument")
            << waylandWithX << QStringList{u"zarvok-launcher"_s, u"-platform"_s, u"wayland"_s}
            << QString();
        QTest::newRow("--platform argument")
            << waylandWithX << QStringList{u"zarvok-launcher"_s, u"--platform"_s, u"wayland"_s}
            << QString();
        // The first argument is the program itself, so a "-platform" there is not read as an
        // option.
        QTest::newRow("program named -platform is no choice")
            << waylandWithX << QStringList{u"-platform"_s} << x11;
        // Other Qt options are no choice of platform.
        QTest::newRow("other arguments")
            << waylandWithX << QStringList{u"zarvok-launcher"_s, u"-style"_s, u"fusion"_s} << x11;
    }
    void waylandWithAnXServerGoesToTheXServerUnlessTheUserChose() {
        QFETCH(Environment, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QCOMPARE(chosenPlatform(environment, arguments), platform);
    }

    // The process's own environment is read as the table's rows are written.
    void sessionEnvironmentReadsTheProcessEnvironment() {
        // These are written into the real process environment, which sessionEnvironment must read
        // back.
        qputenv("WAYLAND_DISPLAY", "wayland-test");
        qputenv("DISPLAY", ":42");
        // Unset so that a QT_QPA_PLATFORM from the shell running the test cannot turn the last
        // check into a user's choice.
        qunsetenv("QT_QPA_PLATFORM");
        const Environment environment = sessionEnvironment();
        QCOMPARE(environment.value(u"WAYLAND_DISPLAY"_s), u"wayland-test"_s);
        QCOMPARE(environment.value(u"DISPLAY"_s), u":42"_s);
        QVERIFY(!environment.contains(u"QT_QPA_PLATFORM"_s));
        // With a Wayland socket, an X display and no choice, the table read back gives the X-first
        // list, as in the "Wayland socket only" row.
        QCOMPARE(chosenPlatform(environment, {u"zarvok-launcher"_s}), u"xcb;wayland"_s);
    }
};

QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "test_session_platform.moc"
