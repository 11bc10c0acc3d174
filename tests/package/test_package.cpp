// The Debian package: built with cpack from this build, extracted into a temporary root with
// dpkg-deb and checked there as an installed system would see it.
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Relative to the extracted root, with no leading slash, so rooted() can join it to the root; with
// "/" put in front it is the launcher's installed folder, as commandStartsInHome expects.
const QString kFolder = u"usr/lib/zarvok-launcher"_s;
// Absolute, as dpkg lists conffiles and as the folder's link names its target; cases that look
// inside the extracted root drop the slash with mid(1), giving "etc/zarvok-launcher/launcher.ini".
const QString kConfig = u"/etc/zarvok-launcher/launcher.ini"_s;

// Outcome of one child process; exitCode stays -1 when the program timed out, crashed or never
// started, and err then holds the reason instead of the program's own output.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end and returns what it printed; the default wait is two minutes, and
// cpack and lintian get five. Callers check exitCode == 0, so every failed run is reported with
// its reason in err.
Run run(const QString& program, const QStringList& args, int timeoutMs = 120000) {
    QProcess process;
    process.start(program, args);
    process.closeWriteChannel();  // a question gets no answer rather than a wait
    Run result;
    // waitForFinished also returns false when the program cannot be started, so a missing tool
    // lands here with errorString saying why; a crash counts as not finishing.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        // Kill and wait reap a hung child before the QProcess goes out of scope.
        process.kill();
        process.waitForFinished();
        result.err = u"%1 did not finish: %2"_s.arg(program, process.errorString());
        return result;
    }
    // Output is read only once the process has ended, so both streams are whole before they are
    // decoded as UTF-8.
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Every file and link below a folder, relative to it, folders left out.
QSet<QString> filesBelow(const QString& folder) {
    QSet<QString> files;
    // Without QDir::Dirs, folders are left out; QDir::System also takes in broken symlinks.
    // Results are relative, e.g. "images/form1_background.jpg".
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files.insert(QDir(folder).relativeFilePath(it.next()));
    return files;
}

}  // namespace

// initTestCase runs first and builds the package the other cases share.
// launcherStartsFromTheExtractedFolder relinks launcher.ini inside the extracted root, but the
// link keeps its name, so later comparisons against filesBelow(root_) still hold.
class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    // Path of the built .deb inside work_, set once by initTestCase and read by every case that
    // hands it to dpkg-deb, dpkg or lintian.
    QString deb_;
    // Extracted tree that stands in for "/".
    QString root_;

    // Paths must be relative: QDir::filePath returns an absolute path unchanged, which is why
    // kConfig is always passed as kConfig.mid(1).
    QString rooted(const QString& path) const { return QDir(root_).filePath(path); }

  private slots:
    // Builds the package once; every case below looks at it.
    void initTestCase() {
        // A failure in initTestCase skips every other case, since all of them need the built and
        // extracted package.
        QVERIFY(work_.isValid());
        // -B puts the package under work_, so it goes away with the test's temporary folder.
        const Run cpack = run(QStringLiteral(ZARVOK_CPACK),
                              {u"-G"_s, u"DEB"_s, u"--config"_s,
                               QStringLiteral(ZARVOK_BINARY_DIR "/CPackConfig.cmake"), u"-B"_s,
                               work_.filePath(u"out"_s)},
                              300000);
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.out + cpack.err));
        // The expected file name follows Debian's name_version_architecture pattern, so dpkg's own
        // architecture is asked for, for example "amd64".
        const QString arch = run(u"dpkg"_s, {u"--print-architecture"_s}).out.trimmed();
        const QString name = u"zarvok-launcher_%1_%2.deb"_s.arg(ZARVOK_VERSION, arch);
        deb_ = work_.filePath(u"out/"_s + name);
        QVERIFY2(QFileInfo(deb_).isFile(), qPrintable(name + u" not built"_s));

        root_ = work_.filePath(u"root"_s);
        // -x unpacks only the data files, leaving out the control area and running no maintainer
        // scripts.
        const Run extract = run(u"dpkg-deb"_s, {u"-x"_s, deb_, root_});
        QVERIFY2(extract.exitCode == 0, qPrintable(extract.err));
    }

    // Each row gives a path relative to the root and whether its executable bit must be set; the
    // non-ASCII names check that such names survive packing and unpacking.
    void installsFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("launcher") << kFolder + u"/zarvok-launcher"_s << true;
        QTest::newRow("screenshot program") << kFolder + u"/SnapShot"_s << true;
        QTest::newRow("start-up skin") << kFolder + u"/skin.she"_s << false;
        QTest::newRow("picture") << kFolder + u"/images/form1_background.jpg"_s << false;
        QTest::newRow("background") << kFolder + u"/背景图片/默认.jpg"_s << false;
        QTest::newRow("batch file") << kFolder + u"/IE缓存清理.bat"_s << false;
        QTest::newRow("demo page") << kFolder + u"/demo/play/play.html"_s << false;
        QTest::newRow("configuration") << kConfig.mid(1) << false;
        QTest::newRow("command") << u"usr/bin/zarvok-launcher"_s << true;
        QTest::newRow("menu entry") << u"usr/share/applications/zarvok-launcher.desktop"_s << false;
        QTest::newRow("scalable icon")
            << u"usr/share/icons/hicolor/scalable/apps/zarvok-launcher.svg"_s << false;
        QTest::newRow("copyright") << u"usr/share/doc/zarvok-launcher/copyright"_s << false;
        QTest::newRow("changelog") << u"usr/share/doc/zarvok-launcher/changelog.gz"_s << false;
        QTest::newRow("manual page") << u"usr/share/man/man1/zarvok-launcher.1.gz"_s << false;
    }
    void installsFile() {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo info(rooted(path));
        // Refusing symlinks keeps a link into the build tree from passing for an installed file.
        QVERIFY2(info.isFile() && !info.isSymLink(), qPrintable(path));
        QCOMPARE(info.isExecutable(), executable);
    }

    // The whole launcher folder of the build is in the package, so whatever lands there later
    // (skins, pictures, tools) is installed without touching the packaging.
    void launcherFolderIsTheBuildsFolder() {
        // Both sides are sets of relative paths, so a file only in the build folder or only in the
        // package shows up in the comparison.
        QSet<QString> built = filesBelow(QStringLiteral(ZARVOK_LAUNCHER_DIR));
        QVERIFY(!built.contains(u"zarvok-render-assets"_s));  // a build tool, kept out
        built.remove(u"xtql.bat"_s);  // the junk cleaner's, when a run left it
        QCOMPARE(filesBelow(rooted(kFolder)), built);
    }

    // The launcher reads launcher.ini from its folder; there it is the one in /etc.
    void configurationIsAConffileLinkedFromTheFolder() {
        const QFileInfo link(rooted(kFolder + u"/launcher.ini"_s));
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), kConfig);
        QFile packaged(rooted(kConfig.mid(1)));
        QFile source(QStringLiteral(ZARVOK_SOURCE_DIR "/launcher.ini"));
        QVERIFY(packaged.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
        QCOMPARE(packaged.readAll(), source.readAll());

        const QString control = work_.filePath(u"control"_s);
        // -e writes the control area (control, conffiles and any scripts) into a folder of its own
        // inside work_.
        const Run unpack = run(u"dpkg-deb"_s, {u"-e"_s, deb_, control});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));
        QFile conffiles(QDir(control).filePath(u"conffiles"_s));
        QVERIFY(conffiles.open(QIODevice::ReadOnly));
        // trimmed drops the final newline, so the comparison holds only when kConfig is the single
        // conffile; a second line would fail it.
        QCOMPARE(QString::fromUtf8(conffiles.readAll()).trimmed(), kConfig);
        // No maintainer scripts: removing the package removes exactly its files.
        for (const QString& script : {u"preinst"_s, u"postinst"_s, u"prerm"_s, u"postrm"_s})
            QVERIFY2(!QFileInfo::exists(QDir(control).filePath(script)), qPrintable(script));
    }

    // Everything lies in the launcher's own folders or in the shared places meant for it,
    // owned by root.
    void filesStayInTheirPlaces() {
        // -c lists entries in tar's verbose form: permissions, owner/group, size, date, time, then
        // the path starting with "./", so fields.at(5) is the path and fields.at(1) the owner.
        const Run contents = run(u"dpkg-deb"_s, {u"-c"_s, deb_});
        QVERIFY2(contents.exitCode == 0, qPrintable(contents.err));
        // The launcher's folders and doc folder match by prefix; single shared files are anchored
        // with $, so a stray "zarvok-launcher.desktop.bak" is refused. The icon size matches any
        // one path component, such as "48x48" or "scalable".
        static const QRegularExpression allowed(
            uR"(^\./(usr/lib/zarvok-launcher/|etc/zarvok-launcher/|usr/bin/zarvok-launcher$|)"
            uR"(usr/share/applications/zarvok-launcher\.desktop$|)"
            uR"(usr/share/icons/hicolor/[^/]+/apps/zarvok-launcher\.(png|svg)$|)"
            uR"(usr/share/doc/zarvok-launcher/|usr/share/man/man1/zarvok-launcher\.1\.gz$))"_s);
        const QStringList lines = contents.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines) {
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            // Checked first so at(5) never reads past the end of a short line.
            QVERIFY2(fields.size() >= 6, qPrintable(line));
            QCOMPARE(fields.at(1), u"root/root"_s);
            // Folders such as ./usr/share/ are shared with other packages, so only their owner is
            // checked.
            if (line.startsWith(u'd')) continue;
            QVERIFY2(allowed.match(fields.at(5)).hasMatch(), qPrintable(line));
        }
    }

    void iconInHicolorSizes_data() {
        QTest::addColumn<int>("size");
        // Rows are named "16x16", "22x22" and so on.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void iconInHicolorSizes() {
        QFETCH(int, size);
        const QString path =
            rooted(u"usr/share/icons/hicolor/%1x%1/apps/zarvok-launcher.png"_s.arg(size));
        // A missing or unreadable file fails the format comparison, so size is checked only for a
        // readable PNG.
        QImageReader icon(path);
        QCOMPARE(icon.format(), QByteArray("png"));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    // Each row names a package that must appear in Depends, either alone or as one side of an
    // alternative.
    void dependsOnTheRuntime_data() {
        QTest::addColumn<QString>("package");
        // Linked libraries, found by dpkg-shlibdeps.
        QTest::newRow("widgets") << u"libqt6widgets6"_s;
        QTest::newRow("web engine") << u"libqt6webenginewidgets6"_s;
        QTest::newRow("mail") << u"libcurl4"_s;
        // Loaded at run time.
        QTest::newRow("web engine process") << u"libqt6webenginecore6-bin"_s;
        QTest::newRow("platform plugins") << u"qt6-qpa-plugins"_s;
        QTest::newRow("picture plugins") << u"qt6-image-formats-plugins"_s;
        QTest::newRow("svg") << u"libqt6svg6"_s;
        QTest::newRow("chinese font") << u"fonts-noto-cjk"_s;
    }
    void dependsOnTheRuntime() {
        QFETCH(QString, package);
        const Run fields = run(u"dpkg-deb"_s, {u"-f"_s, deb_, u"Depends"_s});
        QVERIFY2(fields.exitCode == 0, qPrintable(fields.err));
        QStringList names;
        // Splitting on both "," and "|" treats alternatives like plain entries; section keeps the
        // name before any version, so "libcurl4t64 (>= 7.16.2)" gives "libcurl4t64".
        for (const QString& item : fields.out.split(QRegularExpression(u"[,|]"_s)))
            names << item.trimmed().section(u' ', 0, 0);
        // Debian 13 renamed the libraries whose interface has a time in it (libcurl4t64).
        QVERIFY2(names.contains(package) || names.contains(package + u"t64"_s),
                 qPrintable(fields.out));
    }

    void controlFields() {
        const Run fields = run(u"dpkg-deb"_s, {u"-f"_s, deb_, u"Package"_s, u"Version"_s});
        // With two fields asked for, dpkg-deb prints each as "Name: value" in the order given, so
        // the whole output, final newline included, is compared.
        QCOMPARE(fields.out, u"Package: zarvok-launcher\nVersion: %1\n"_s.arg(ZARVOK_VERSION));
    }

    void desktopEntryIsValid() {
        const QString entry = rooted(u"usr/share/applications/zarvok-launcher.desktop"_s);
        // Empty output is required as well, because warnings can be printed with exit status 0.
        const Run validate = run(u"desktop-file-validate"_s, {entry});
        QVERIFY2(validate.exitCode == 0 && validate.out.isEmpty(),
                 qPrintable(validate.out + validate.err));
        // Exec and Icon must be the bare names, found through PATH and the icon theme.
        QSettings desktop(entry, QSettings::IniFormat);
        desktop.beginGroup(u"Desktop Entry"_s);
        QCOMPARE(desktop.value(u"Exec"_s).toString(), u"zarvok-launcher"_s);
        QCOMPARE(desktop.value(u"Icon"_s).toString(), u"zarvok-launcher"_s);
    }

    // The command runs the packaged launcher from the user's home folder.
    void commandStartsInHome() {
        QFile command(rooted(u"usr/bin/zarvok-launcher"_s));
        QVERIFY(command.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(command.readAll());
        QVERIFY(text.startsWith(u"#!/bin/sh\n"_s));
        // The command must stop if it cannot enter $HOME, and only then replace itself with the
        // launcher, passing its arguments on unchanged with "$@".
        QVERIFY(text.contains(u"\ncd \"$HOME\" || exit 1\n"_s));
        QVERIFY(text.contains(u"\nexec /"_s + kFolder + u"/zarvok-launcher \"$@\"\n"_s));
    }

    // Started from the extracted folder, as from the menu (in the user's home), the launcher
    // gets as far as its main window and writes nothing into its own folder.
    void launcherStartsFromTheExtractedFolder() {
        const QString folder = rooted(kFolder);
        // Stand the extracted root in for /: the folder's link to /etc points into it.
        QFile::remove(QDir(folder).filePath(u"launcher.ini"_s));
        // The new link's target is the extracted conffile's absolute path, so the launcher reads
        // the packaged configuration without anything installed in /etc.
        QVERIFY(QFile::link(rooted(kConfig.mid(1)), QDir(folder).filePath(u"launcher.ini"_s)));
        // Taken after relinking, so only files the launcher itself writes show up as a difference.
        const QSet<QString> before = filesBelow(folder);

        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME and every XDG place point into a throwaway home, so the real user's settings are
        // neither read nor changed.
        env.insert(u"HOME"_s, home.path());
        env.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
        env.insert(u"XDG_CACHE_HOME"_s, home.filePath(u".cache"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
        // Turns on info messages of the zarvok.startup category, where the marker is looked for.
        env.insert(u"QT_LOGGING_RULES"_s, u"zarvok.startup.info=true"_s);
        QProcess launcher;
        launcher.setProcessEnvironment(env);
        launcher.setWorkingDirectory(home.path());
        // Merged channels put messages written to stderr into the stream read below.
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        launcher.start(QDir(folder).filePath(u"zarvok-launcher"_s), {});
        QVERIFY2(launcher.waitForStarted(), qPrintable(launcher.errorString()));

        // The folder is given in canonical form, with symlinks resolved.
        const QString marker =
            u"main window created, launcher folder "_s + QFileInfo(folder).canonicalFilePath();
        QString output;
        QDeadlineTimer deadline(60000);
        // Ends once the marker appears, the launcher exits or 60 seconds pass; waiting in 500 ms
        // steps keeps the deadline checked even when nothing is printed.
        while (!output.contains(marker) && launcher.state() == QProcess::Running &&
               !deadline.hasExpired()) {
            launcher.waitForReadyRead(500);
            output += QString::fromUtf8(launcher.readAll());
        }
        // Taken before terminate, so a launcher that exited on its own fails even if it printed
        // the marker.
        const bool running = launcher.state() == QProcess::Running;
        launcher.terminate();
        if (!launcher.waitForFinished(10000)) {
            launcher.kill();
            launcher.waitForFinished();
        }
        QVERIFY2(output.contains(marker), qPrintable(output));
        QVERIFY2(running, qPrintable(output));
        // Compared once the process is gone, so files written while shutting down count too.
        QCOMPARE(filesBelow(folder), before);
    }

    // dpkg on an empty system root: an edited configuration survives a reinstall, removing
    // leaves only that configuration (as Debian keeps conffiles) and purging leaves nothing.
    void installReinstallRemoveAndPurge() {
        // A separate tree under work_ serves as dpkg's --root; the database folders and an empty
        // status file are created so dpkg can work there.
        const QString system = work_.filePath(u"system"_s);
        for (const QString& dir : {u"updates"_s, u"info"_s, u"triggers"_s})
            QVERIFY(QDir().mkpath(system + u"/var/lib/dpkg/"_s + dir));
        QFile status(system + u"/var/lib/dpkg/status"_s);
        QVERIFY(status.open(QIODevice::WriteOnly));
        status.close();
        // Each step returns a Run, so a failing dpkg call reports its own output.
        const auto dpkg = [&](const QStringList& args) {
            // The runtime packages are not in the empty root.
            return run(u"dpkg"_s, QStringList{u"--root="_s + system, u"--force-depends"_s} + args);
        };
        // Files of the system root outside var/, where dpkg keeps its database.
        const auto left = [&] {
            QSet<QString> files = filesBelow(system);
            for (auto it = files.begin(); it != files.end();)
                it = it->startsWith(u"var/"_s) ? files.erase(it) : std::next(it);
            return files;
        };

        Run step = dpkg({u"-i"_s, deb_});
        QVERIFY2(step.exitCode == 0, qPrintable(step.out + step.err));
        // Right after the install, the tree must hold exactly the extracted files, nothing more or
        // less.
        QCOMPARE(left(), filesBelow(root_));
        QFile config(system + kConfig);
        // Appending makes the installed conffile differ from the packaged one; the reinstall below
        // must keep that line.
        QVERIFY(config.open(QIODevice::Append));
        config.write("; edited\n");
        config.close();

        step = dpkg({u"-i"_s, deb_});
        QVERIFY2(step.exitCode == 0, qPrintable(step.out + step.err));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QVERIFY(config.readAll().endsWith("; edited\n"));
        config.close();

        step = dpkg({u"-r"_s, u"zarvok-launcher"_s});
        QVERIFY2(step.exitCode == 0, qPrintable(step.out + step.err));
        // Removal must leave only the conffile, "etc/zarvok-launcher/launcher.ini".
        QCOMPARE(left(), QSet<QString>{kConfig.mid(1)});
        step = dpkg({u"-P"_s, u"zarvok-launcher"_s});
        QVERIFY2(step.exitCode == 0, qPrintable(step.out + step.err));
        // left() lists files only, so folders left empty after purging do not count.
        QCOMPARE(left(), QSet<QString>{});
    }

    void lintianFindsNoError() {
        const Run lintian = run(u"lintian"_s, {u"--no-tag-display-limit"_s, deb_}, 300000);
        // Any exit status passes here; only a run that did not finish, with exitCode -1, fails,
        // and errors are judged from the output instead.
        QVERIFY2(lintian.exitCode >= 0, qPrintable(lintian.err));
        // MultilineOption lets ^ match at the start of each line, so only tags printed with "E: "
        // fail the case, while warnings and notes do not.
        static const QRegularExpression error(u"^E: "_s, QRegularExpression::MultilineOption);
        QVERIFY2(!error.match(lintian.out).hasMatch(), qPrintable(lintian.out + lintian.err));
    }
};

// The test opens no window itself; the launcher's window belongs to its own process.
QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
