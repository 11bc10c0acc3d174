// The window registry, the deployment values and what a start says about the launcher folder.
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include "FakePlatform.h"
#include "LauncherFolder.h"
#include "app/FormRegistry.h"
#include "app/Launcher.h"
#include "app/StartChecks.h"
#include "app/WindowLook.h"
#include "main_window/Form1Layout.h"
#include "settings/Form6Layout.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

int loads = 0;

class ProbeForm : public Form {
    Q_OBJECT
  public:
    using Form::Form;
    void Form_Load() override {
        ++loads;
        loadedWhileRegistered = forms().exists<ProbeForm>();
        caption = u"as designed"_s;
    }
    bool loadedWhileRegistered = false;
    QString caption;
};

QString writeIni(QTemporaryDir& dir, const QByteArray& text) {
    QFile ini(dir.filePath(u"launcher.ini"_s));
    if (ini.open(QIODevice::WriteOnly)) ini.write(text);
    return dir.path();
}

// A launcher folder with the built folders of pictures, less `leftOut` (a folder, or one
// picture inside a folder), and a launcher.ini of `ini`.
QString launcherFolder(QTemporaryDir& dir, const QString& leftOut, const QByteArray& ini) {
    const QDir built(QStringLiteral(ZARVOK_LAUNCHER_DIR));
    const QDir folder(dir.path());
    for (const QString& name : built.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name == leftOut) continue;
        if (!leftOut.startsWith(name + u'/')) {
            QFile::link(built.filePath(name), folder.filePath(name));
            continue;
        }
        folder.mkdir(name);
        const QDir part(built.filePath(name));
        for (const QString& entry : part.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (name + u'/' + entry != leftOut)
                QFile::link(part.filePath(entry), folder.filePath(name + u'/' + entry));
    }
    return writeIni(dir, ini);
}

// The face `text` is drawn from in `font`; empty where a character has no glyph.
QString drawnFrom(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.glyphIndexes().contains(0)) return {};
        faces << run.rawFont().familyName();
    }
    faces.removeDuplicates();
    return faces.join(u',');
}

}  // namespace

class TestApp : public QObject {
    Q_OBJECT
  private slots:
    void registryCreatesOnFirstUseAndUnloadDestroys() {
        FakePlatform fake;
        LauncherFolder folder;
        Launcher launcher(fake.platform, folder.path());
        FormRegistry& forms = launcher.forms();
        loads = 0;

        QVERIFY(!forms.exists<ProbeForm>());
        QCOMPARE(loads, 0);  // asking does not create
        ProbeForm& first = forms.get<ProbeForm>();
        QCOMPARE(loads, 1);
        QVERIFY(first.loadedWhileRegistered);
        QVERIFY(!first.isVisible());  // created hidden
        QCOMPARE(first.objectName(), u"ProbeForm"_s);
        QCOMPARE(&forms.get<ProbeForm>(), &first);
        QCOMPARE(loads, 1);

        first.caption = u"changed"_s;
        QPointer<ProbeForm> gone(&first);
        forms.unload<ProbeForm>();
        QVERIFY(!forms.exists<ProbeForm>());
        QTRY_VERIFY(gone.isNull());
        ProbeForm& second = forms.get<ProbeForm>();
        QCOMPARE(loads, 2);
        QCOMPARE(second.caption, u"as designed"_s);
        forms.unload<ProbeForm>();
        forms.unload<ProbeForm>();  // unloading a window that does not exist does nothing
    }

    // The windows' texts come from the launcher folder's caption font where the host has no
    // 微软雅黑, every character of them; what a player types beyond it, from the host's fonts.
    void textsComeFromTheCaptionFont() {
        if (QFontInfo(yaheiFont(QFont(), 9)).family() == u"Microsoft YaHei"_s)
            QSKIP("the host has 微软雅黑");
        FakePlatform fake;
        Launcher launcher(fake.platform, QStringLiteral(ZARVOK_LAUNCHER_DIR));
        const QFont captions = yaheiFont(QFont(), 9);
        QCOMPARE(QFontInfo(captions).family(), u"Zarvok Captions"_s);
        const QRawFont face = QRawFont::fromFont(captions);
        for (const ControlTable* table : {&form1Layout(), &form6Layout()})
            for (const ControlRow& row : *table)
                for (const QChar c : row.caption)
                    QVERIFY2(c == u'|' || face.supportsCharacter(c), qPrintable(row.name + c));
        // The default font takes it too, for the Chinese its Latin face lacks.
        QCOMPARE(drawnFrom(u"窗口前置"_s, QGuiApplication::font()), u"Zarvok Captions"_s);
        const QString typed = drawnFrom(u"龘"_s, captions);
        QVERIFY2(!typed.isEmpty() && typed != u"Zarvok Captions"_s, qPrintable(typed));
    }

    // Windows without an icon of their own (the dialogs) show the launcher's, in every size.
    // The icon comes once the first window has painted, for that window and every later one.
    void launcherIconComesInEverySize() {
        FakePlatform fake;
        QTemporaryDir dir;
        Launcher launcher(fake.platform, launcherFolder(dir, {}, "[game]\nhost=h\n"));
        QGuiApplication::setWindowIcon(QIcon());
        QWidget first;
        launcher.showFirstWindow(first);
        QVERIFY(first.isVisible());
        QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
        QCOMPARE(first.windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
        const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void destroyAllRunsNoWindowSteps() {
        FakePlatform fake;
        LauncherFolder folder;
        Launcher launcher(fake.platform, folder.path());
        QPointer<ProbeForm> form(&launcher.forms().get<ProbeForm>());
        launcher.forms().destroyAll();
        QVERIFY(form.isNull());
        QVERIFY(!launcher.forms().exists<ProbeForm>());
    }

    void configReadsLauncherIni_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("envPassword");
        QTest::addColumn<QString>("playPage");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("mailComplete");
        const QByteArray mail =
            "[mail]\nserver=smtp.example.com\nsender=a@example.com\n"
            "user=a\nrecipient=b@example.com\n";
        QTest::newRow("host and full account")
            << QByteArray("[game]\nhost=game.example:81\n" + mail + "password=secret\nport=2525\n")
            << QByteArray() << "http://game.example:81/play/play.html"
            << "secret" << 2525 << true;
        QTest::newRow("password from the environment wins")
            << QByteArray("[game]\nhost=h\n" + mail + "password=fromfile\n")
            << QByteArray("fromenv") << "http://h/play/play.html"
            << "fromenv" << 25 << true;
        QTest::newRow("no host: the demo page, no password: mail incomplete")
            << QByteArray("[game]\nhost=\n" + mail) << QByteArray()
            << "http://127.0.0.1:8765/play/play.html"
            << "" << 25 << false;
        QTest::newRow("no file at all")
            << QByteArray() << QByteArray() << "http://127.0.0.1:8765/play/play.html"
            << "" << 25 << false;
        // Each value is read whole: commas, semicolons, '#' and backslashes are its own.
        QTest::newRow("comma, semicolon, hash and backslash in the password")
            << QByteArray("[game]\nhost=h\n" + mail + "password=p,a;s#s\\w\\n\n") << QByteArray()
            << "http://h/play/play.html"
            << "p,a;s#s\\w\\n"
            << 25 << true;
        QTest::newRow("quoted password keeps its spaces")
            << QByteArray("[game]\nhost=h\n" + mail + "password=\" a,b; \"\n") << QByteArray()
            << "http://h/play/play.html"
            << " a,b; " << 25 << true;
        QTest::newRow("comment lines, byte order mark, CR LF, spaces and case")
            << QByteArray(
                   "\xEF\xBB\xBF; deployment\r\n[Game]\r\n# the demo\r\n Host = h:81 \r\n"
                   "[MAIL]\r\nServer=s\r\nsender=a@b\r\nuser=a\r\nrecipient=c@d\r\n"
                   "Password = x;y \r\nport=2525\r\n")
            << QByteArray() << "http://h:81/play/play.html"
            << "x;y" << 2525 << true;
    }

    void configReadsLauncherIni() {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, envPassword);
        QFETCH(QString, playPage);
        QFETCH(QString, password);
        QFETCH(int, port);
        QFETCH(bool, mailComplete);
        const LauncherFolder folder(ini);
        if (envPassword.isEmpty())
            qunsetenv("ZARVOK_MAIL_PASSWORD");
        else
            qputenv("ZARVOK_MAIL_PASSWORD", envPassword);
        const LauncherConfig config = LauncherConfig::load(folder.filePath(u"launcher.ini"_s));
        qunsetenv("ZARVOK_MAIL_PASSWORD");
        QCOMPARE(config.playPageUrl().toString(), playPage);
        QCOMPARE(config.mail.password, password);
        QCOMPARE(config.mail.port, port);
        QCOMPARE(config.mail.isComplete(), mailComplete);
    }

    // A host no http address can carry is reported once, naming the value and the file, and
    // the panes are given an address that fails (the browser's error page, not a blank one).
    void unusableGameHostIsReportedOnce_data() {
        QTest::addColumn<QString>("host");  // as written after "host="
        QTest::addColumn<QString>("playPage");
        const QString failing = u"http://unusable-game-host.invalid/play/play.html"_s;
        QTest::newRow("name and port") << "Game.Example:8080"
                                       << "http://game.example:8080/play/play.html";
        QTest::newRow("IPv6 address") << "[::1]:8765"
                                      << "http://[::1]:8765/play/play.html";
        QTest::newRow("quoted whole") << "\"game.example\""
                                      << "http://game.example/play/play.html";
        QTest::newRow("inner space") << "game example.com" << failing;
        QTest::newRow("inner quotes") << "game.\"example\"" << failing;
        QTest::newRow("port out of range") << "game.example:70000" << failing;
        QTest::newRow("port zero") << "game.example:0" << failing;
        QTest::newRow("user part") << "me@game.example" << failing;
        QTest::newRow("path") << "game.example/play" << failing;
        QTest::newRow("thousands of characters") << QString(3000, u'a') + u".com"_s << failing;
    }
    void unusableGameHostIsReportedOnce() {
        QFETCH(QString, host);
        QFETCH(QString, playPage);
        FakePlatform fake;
        QTemporaryDir dir;
        Launcher launcher(fake.platform, launcherFolder(dir, {}, "[game]\nhost=" + host.toUtf8()));
        QCOMPARE(launcher.config().playPageUrl().toString(), playPage);
        QVERIFY(launcher.config().playPageUrl().isValid());

        launcher.reportStartProblems(nullptr);

        if (!playPage.contains(u".invalid"_s)) {
            QCOMPARE(fake.messages.texts(), QStringList());
            return;
        }
        QCOMPARE(fake.messages.shown.size(), size_t(1));
        const QString text = fake.messages.shown[0].text;
        QCOMPARE(fake.messages.shown[0].icon, MessageIcon::Warning);
        QVERIFY2(text.contains(host.left(80)), qPrintable(text));
        QVERIFY2(text.size() < 400, qPrintable(text));  // a long value is cut short
        QVERIFY2(text.contains(QDir::toNativeSeparators(dir.filePath(u"launcher.ini"_s))),
                 qPrintable(text));
    }

    // A launcher.ini that is missing or cannot be read is told at start, naming the file and
    // the game address used instead; every value keeps its default. One saved by a Windows
    // editor as "ANSI" (GBK, a Chinese comment in it) or as UTF-8 with a byte order mark reads.
    void unreadableLauncherIniIsTold_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << "missing"
                                 << "找不到配置文件";
        QTest::newRow("unreadable: a folder in its place") << "folder"
                                                           << "无法读取配置文件";
        QTest::newRow("garbage bytes") << "garbage"
                                       << "不是文本";
        QTest::newRow("NUL bytes") << "nul"
                                   << "不是文本";
        QTest::newRow("readable") << "readable"
                                  << "";
        QTest::newRow("GBK with a Chinese comment") << "gbk"
                                                    << "";
        QTest::newRow("UTF-8 with a byte order mark") << "bom"
                                                      << "";
    }
    void unreadableLauncherIniIsTold() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        FakePlatform fake;
        QTemporaryDir dir;
        launcherFolder(dir, {}, {});
        const QString ini = dir.filePath(u"launcher.ini"_s);
        QVERIFY(QFile::remove(ini));
        QByteArray bytes;
        if (kind == u"garbage"_s) {
            for (int i = 0; i < 512; ++i) bytes += char((i * 151 + 7) % 256);
        } else if (kind == u"gbk"_s) {
            // "; 游戏地址" in GBK, as Notepad on a Chinese system saves it.
            bytes = "; \xd3\xce\xcf\xb7\xb5\xd8\xd6\xb7\r\n[game]\r\nhost=game.example\r\n";
        } else if (kind == u"bom"_s) {
            bytes = "\xef\xbb\xbf[game]\nhost=game.example\n; 游戏地址\n";
        } else if (kind == u"nul"_s) {
            bytes = QByteArray(64, '\0');
        } else if (kind == u"readable"_s) {
            bytes = "[game]\nhost=game.example\n";
        }
        if (kind == u"folder"_s) {
            QVERIFY(QDir(dir.path()).mkdir(u"launcher.ini"_s));
        } else if (kind != u"missing"_s) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Launcher launcher(fake.platform, dir.path());
        launcher.reportStartProblems(nullptr);

        if (said.isEmpty()) {
            QCOMPARE(launcher.config().playPageUrl().toString(),
                     u"http://game.example/play/play.html"_s);
            QCOMPARE(fake.messages.texts(), QStringList());
            return;
        }
        const QString demo = u"http://127.0.0.1:8765/play/play.html"_s;
        QCOMPARE(launcher.config().playPageUrl().toString(), demo);
        QCOMPARE(fake.messages.shown.size(), size_t(1));
        QCOMPARE(fake.messages.shown[0].icon, MessageIcon::Warning);
        const QString text = fake.messages.shown[0].text;
        QVERIFY2(text.contains(said) && text.contains(QDir::toNativeSeparators(ini)) &&
                     text.contains(demo),
                 qPrintable(text));
    }

    // Pictures missing from the launcher folder are named once, a whole folder as the folder.
    void missingPicturesAreNamedOnce_data() {
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("complete folder") << "" << QStringList();
        QTest::newRow("no images folder") << "images" << QStringList{"images/"};
        QTest::newRow("one picture")
            << "images/close_hover.png" << QStringList{"images/close_hover.png"};
    }
    void missingPicturesAreNamedOnce() {
        QFETCH(QString, leftOut);
        QFETCH(QStringList, missing);
        FakePlatform fake;
        QTemporaryDir dir;
        Launcher launcher(fake.platform, launcherFolder(dir, leftOut, "[game]\nhost=h\n"));
        QCOMPARE(missingPictures(dir.path()), missing);

        launcher.reportStartProblems(nullptr);

        if (missing.isEmpty()) {
            QCOMPARE(fake.messages.texts(), QStringList());
            return;
        }
        QCOMPARE(fake.messages.shown.size(), size_t(1));
        const QString text = fake.messages.shown[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(dir.path())), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(missing.first())), qPrintable(text));
        QCOMPARE(text.contains(u"整个文件夹"_s), leftOut == u"images"_s);
    }

    // Faults found together at one start give one box that says them all.
    void startProblemsShareOneMessage() {
        FakePlatform fake;
        fake.browsers.unkeptFolder = u"/home/player/.local/share/Zarvok"_s;
        QTemporaryDir dir;
        Launcher launcher(fake.platform, launcherFolder(dir, u"images"_s, "[game]\nhost=a b\n"));
        launcher.reportStartProblems(nullptr);
        QCOMPARE(fake.messages.shown.size(), size_t(1));
        const QString text = fake.messages.shown[0].text;
        QVERIFY2(text.contains(u"\na b\n"_s) && text.contains(u"images"_s), qPrintable(text));
        QVERIFY2(text.contains(u"无法写入数据文件夹 /home/player/.local/share/Zarvok"_s),
                 qPrintable(text));
    }

    // When the panes' record of their logins steps aside in the middle of a run, the player is
    // told, with the data folder; a box that opened while a button is held would take the
    // pointer from the drag under way, so it waits for the button to come up.
    void loginRecordSteppingAsideIsToldAfterTheDrag() {
        FakePlatform fake;
        QTemporaryDir dir;
        Launcher launcher(fake.platform, launcherFolder(dir, {}, "[game]\nhost=h\n"));
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        launcher.reportStartProblems(&window);
        QCOMPARE(fake.messages.shown.size(), size_t(0));
        QVERIFY(fake.browsers.recordStepsAside);

        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::LeftButton);
        fake.browsers.recordStepsAside(u"/home/player/.local/share/Zarvok"_s);
        QTest::qWait(500);
        QCOMPARE(fake.messages.shown.size(), size_t(0));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 50));
        QTRY_COMPARE_WITH_TIMEOUT(fake.messages.shown.size(), size_t(1), 5000);
        const QString text = fake.messages.shown[0].text;
        QCOMPARE(fake.messages.shown[0].icon, MessageIcon::Warning);
        QVERIFY2(text.contains(u"/home/player/.local/share/Zarvok"_s) &&
                     text.contains(u"磁盘已满或没有写入权限"_s) && text.contains(u"半分钟"_s),
                 qPrintable(text));
    }

    // Centred where the window fits; on a screen smaller than the window its title row (top
    // edge) and close button (right edge) stay on the screen's available area.
    void windowsAreCentredOrKeepTitleRowAndCloseButtonOnScreen_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("place");
        const QSize main(1008, 645);
        QTest::newRow("main window fits") << QRect(0, 0, 1920, 1040) << main << QPoint(456, 197);
        QTest::newRow("exactly the window's size")
            << QRect(0, 0, 1008, 645) << main << QPoint(0, 0);
        QTest::newRow("1920x1080 at 2: too narrow and too short")
            << QRect(0, 0, 960, 540) << main << QPoint(-48, 0);
        QTest::newRow("1366x768 at 1.25 with a task bar: too short only")
            << QRect(0, 0, 1093, 584) << main << QPoint(43, 0);
        QTest::newRow("panel at the top, too short")
            << QRect(0, 32, 1280, 568) << main << QPoint(136, 32);
        QTest::newRow("panel at the right, too narrow")
            << QRect(0, 0, 900, 800) << main << QPoint(-108, 77);
        QTest::newRow("screen left of the primary, too small")
            << QRect(-800, 0, 800, 600) << main << QPoint(-1008, 0);
        QTest::newRow("settings panel on a short screen")
            << QRect(0, 0, 960, 300) << QSize(598, 400) << QPoint(181, 0);
        QTest::newRow("dialog fits a small screen")
            << QRect(0, 0, 800, 600) << QSize(391, 179) << QPoint(204, 210);
    }
    void windowsAreCentredOrKeepTitleRowAndCloseButtonOnScreen() {
        QFETCH(QRect, area);
        QFETCH(QSize, window);
        QFETCH(QPoint, place);
        QCOMPARE(centredWithin(area, window), place);
        const QRect placed(place, window);
        QVERIFY(area.contains(placed.topRight()));  // the close button's corner
        QVERIFY(placed.top() >= area.top());
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
