// 确定 and 应用 carry the panel's option set over to the launcher; 还原 and 取消 act on the
// panel alone.
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "LauncherFolder.h"
#include "SettingsFixture.h"
#include "platform/StyleSheetSkinEngine.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

QColor titleColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

QImage pixelsOf(const QPixmap& picture) {
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The main window's five tool buttons that are not hidden, by name.
QStringList shownToolButtons(const Form1& main) {
    QStringList shown;
    for (QPushButton* button :
         {main.Command9, main.Command8, main.Command11, main.Command5, main.Command10})
        if (!button->isHidden()) shown << button->objectName();
    return shown;
}

const QStringList kAllToolButtons{u"Command9"_s, u"Command8"_s, u"Command11"_s, u"Command5"_s,
                                  u"Command10"_s};

// The launcher in `folder` on fakes, except for the skin engine: the real one, which
// re-polishes every window at each attach. The main window and the settings panel are shown.
struct RealSkinLauncher {
    explicit RealSkinLauncher(const QString& folder) : launcher(platform, folder) {
        launcher.context().endLauncher = [] {};
        main.show();
        panel.show();
    }
    ~RealSkinLauncher() {
        launcher.forms().destroyAll();
        qApp->setStyleSheet(QString());
    }

    FakePlatform fake;
    StyleSheetSkinEngine skin;
    Platform platform = fake.with(skin);
    Launcher launcher;
    Form1& main = launcher.forms().get<Form1>();
    Form6& panel = launcher.forms().get<Form6>();
};

}  // namespace

class TestApplySettings : public QObject {
    Q_OBJECT
  private slots:
    void skinFilePerChoice_data();
    void skinFilePerChoice();
    void skinNamesMatchExactly();
    void backgroundAndTitleColourPerOption_data();
    void backgroundAndTitleColourPerOption();
    void toolButtonVisibility_data();
    void toolButtonVisibility();
    void captionsPerLetter_data();
    void captionsPerLetter();
    void okAgainstApply_data();
    void okAgainstApply();
    void restoreThen_data();
    void restoreThen();
    void unusableBackgroundPicture_data();
    void unusableBackgroundPicture();
    void titleColourSurvivesAnUnreadablePictureUnderTheRealSkin();
    void skinFileThatIsGoneIsToldAndTheLookStays();
    void altLetterFollowsTheAppliedCaption();
};

void TestApplySettings::skinFilePerChoice_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("file");
    QTest::newRow("初始默认, beside the program") << u"初始默认"_s << u"skin.she"_s;
    QTest::newRow("酷黑") << u"酷黑"_s << u"皮肤/酷黑.she"_s;
    QTest::newRow("中国红") << u"中国红"_s << u"皮肤/中国红.she"_s;
    QTest::newRow("迅雷看看") << u"迅雷看看"_s << u"皮肤/迅雷看看.she"_s;
    QTest::newRow("QQ2008") << u"QQ2008"_s << u"皮肤/QQ2008.she"_s;
    QTest::newRow("QQ2009") << u"QQ2009"_s << u"皮肤/QQ2009.she"_s;
    QTest::newRow("QQ影音") << u"QQ影音"_s << u"皮肤/QQ影音.she"_s;
    QTest::newRow("积木") << u"积木"_s << u"皮肤/积木.she"_s;
    QTest::newRow("Win7, small file name") << u"Win7"_s << u"皮肤/win7.she"_s;
    QTest::newRow("Win8, small file name") << u"Win8"_s << u"皮肤/win8.she"_s;
    QTest::newRow("Office2007, small file name") << u"Office2007"_s << u"皮肤/office2007.she"_s;
}

// Each press attaches the chosen skin again, with an empty password, whatever changed.
void TestApplySettings::skinFilePerChoice() {
    QFETCH(QString, choice);
    QFETCH(QString, file);
    SettingsFixture f;
    const int row = f.panel.Combo1->findText(choice);
    QVERIFY(row >= 0);
    f.panel.Combo1->setCurrentIndex(row);
    f.apply();
    f.apply();
    const QString attached = f.file(file) + u"|"_s;
    QCOMPARE(f.t.fake.skin.attached, (QStringList{attached, attached}));
    QVERIFY(QFileInfo::exists(f.file(file)));
}

void TestApplySettings::skinNamesMatchExactly() {
    SettingsFixture f;
    // A text that is no entry of the list (another case, say) attaches nothing.
    for (const QString& text : {u"win7"_s, u"WIN8"_s, u"office2007"_s, u"qq2008"_s}) {
        f.panel.Combo1->addItem(text);
        f.panel.Combo1->setCurrentText(text);
        QCOMPARE(f.panel.Combo1->currentText(), text);
        f.apply();
    }
    QCOMPARE(f.t.fake.skin.attached, QStringList());
}

void TestApplySettings::backgroundAndTitleColourPerOption_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("title");
    const QColor black(0, 0, 0), white(255, 255, 255);
    QTest::newRow("天空") << u"天空"_s << u"背景图片/天空.jpg"_s << black;
    QTest::newRow("竹子") << u"竹子"_s << u"背景图片/竹子.jpg"_s << white;
    QTest::newRow("默认") << u"默认"_s << u"背景图片/默认.jpg"_s << black;
    QTest::newRow("海洋") << u"海洋"_s << u"背景图片/海洋.jpg"_s << black;
    QTest::newRow("宇宙") << u"宇宙"_s << u"背景图片/宇宙.jpg"_s << white;
    QTest::newRow("山水") << u"山水"_s << u"背景图片/山水.jpg"_s << black;
    QTest::newRow("夜景") << u"夜景"_s << u"背景图片/夜景.jpg"_s << white;
    QTest::newRow("大桥") << u"大桥"_s << u"背景图片/大桥.jpg"_s << black;
    QTest::newRow("都市") << u"都市"_s << u"背景图片/都市.jpg"_s << white;
}

// The picture goes to both windows, each loading its own copy, and both titles take the
// picture's colour.
void TestApplySettings::backgroundAndTitleColourPerOption() {
    QFETCH(QString, option);
    QFETCH(QString, picture);
    QFETCH(QColor, title);
    SettingsFixture f;
    // Start from the other colour, so that each row shows a change.
    f.option(title == QColor(Qt::white) ? u"天空"_s : u"竹子"_s)->setChecked(true);
    f.apply();
    QVERIFY(titleColour(f.main.Label1) != title);

    f.option(option)->setChecked(true);
    f.apply();
    const QImage expected = pixelsOf(QPixmap(f.file(picture)));
    QCOMPARE(expected.size(), QSize(1174, 660));
    QCOMPARE(pixelsOf(f.main.picture()), expected);
    QCOMPARE(pixelsOf(f.panel.picture()), expected);
    QCOMPARE(titleColour(f.main.Label1), title);
    QCOMPARE(titleColour(f.panel.Label1), title);
    QCOMPARE(f.t.fake.messages.shown.size(), size_t(0));
}

void TestApplySettings::toolButtonVisibility_data() {
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none") << QStringList() << kAllToolButtons;
    QTest::newRow("Check2 hides the junk cleaner")
        << QStringList{u"Check2"_s}
        << QStringList{u"Command8"_s, u"Command11"_s, u"Command5"_s, u"Command10"_s};
    QTest::newRow("Check3 hides the cache cleaner")
        << QStringList{u"Check3"_s}
        << QStringList{u"Command9"_s, u"Command11"_s, u"Command5"_s, u"Command10"_s};
    QTest::newRow("Check4 hides the screenshot")
        << QStringList{u"Check4"_s}
        << QStringList{u"Command9"_s, u"Command8"_s, u"Command5"_s, u"Command10"_s};
    QTest::newRow("Check5 hides the tray button")
        << QStringList{u"Check5"_s}
        << QStringList{u"Command9"_s, u"Command8"_s, u"Command11"_s, u"Command10"_s};
    QTest::newRow("Check6 hides floating mode")
        << QStringList{u"Check6"_s}
        << QStringList{u"Command9"_s, u"Command8"_s, u"Command11"_s, u"Command5"_s};
    QTest::newRow("Check2, Check5") << QStringList{u"Check2"_s, u"Check5"_s}
                                    << QStringList{u"Command8"_s, u"Command11"_s, u"Command10"_s};
    QTest::newRow("Check2..Check6")
        << QStringList{u"Check2"_s, u"Check3"_s, u"Check4"_s, u"Check5"_s, u"Check6"_s}
        << QStringList();
    QTest::newRow("Check7 alone") << QStringList{u"Check7"_s} << QStringList();
    QTest::newRow("Check7 with Check3") << QStringList{u"Check7"_s, u"Check3"_s} << QStringList();
}

// From all shown and from all hidden the outcome is the same: a button shows exactly when
// neither Check7 nor its own box is set.
void TestApplySettings::toolButtonVisibility() {
    QFETCH(QStringList, checked);
    QFETCH(QStringList, shown);
    SettingsFixture f;
    const auto setBoxes = [&f](const QStringList& names) {
        for (int i = 2; i <= 7; ++i) {
            const QString name = u"Check%1"_s.arg(i);
            f.panel.findChild<QCheckBox*>(name)->setChecked(names.contains(name));
        }
    };
    setBoxes(checked);
    f.apply();
    QCOMPARE(shownToolButtons(f.main), shown);

    setBoxes({u"Check2"_s, u"Check3"_s, u"Check4"_s, u"Check5"_s, u"Check6"_s, u"Check7"_s});
    f.apply();
    QCOMPARE(shownToolButtons(f.main), QStringList());
    setBoxes(checked);
    f.apply();
    QCOMPARE(shownToolButtons(f.main), shown);
    // Only shown or hidden: the places stay.
    QCOMPARE(f.main.Command11->geometry(), QRect(736, 24, 65, 17));
}

void TestApplySettings::captionsPerLetter_data() {
    QTest::addColumn<QString>("tray");
    QTest::addColumn<QString>("snapShot");
    QTest::addColumn<QString>("trayCaption");
    QTest::addColumn<QString>("snapShotCaption");
    QTest::newRow("V, B: the closing parenthesis of 截图 becomes ASCII")
        << u"V"_s << u"B"_s << u"最小化到托盘（&V)"_s << u"截图（&B)"_s;
    QTest::newRow("T, E") << u"T"_s << u"E"_s << u"最小化到托盘（&T)"_s << u"截图（&E)"_s;
    QTest::newRow("R, Q") << u"R"_s << u"Q"_s << u"最小化到托盘（&R)"_s << u"截图（&Q)"_s;
}

// Written also while the buttons are hidden.
void TestApplySettings::captionsPerLetter() {
    QFETCH(QString, tray);
    QFETCH(QString, snapShot);
    QFETCH(QString, trayCaption);
    QFETCH(QString, snapShotCaption);
    SettingsFixture f;
    QCOMPARE(f.main.Command11->text(), u"截图（&B）"_s);
    QCOMPARE(f.panel.Combo2->count(), 3);
    QCOMPARE(f.panel.Combo3->count(), 3);
    f.panel.Combo2->setCurrentText(tray);
    f.panel.Combo3->setCurrentText(snapShot);
    f.panel.Check7->setChecked(true);
    f.apply();
    QVERIFY(f.main.Command5->isHidden());
    QCOMPARE(f.main.Command5->text(), trayCaption);
    QCOMPARE(f.main.Command11->text(), snapShotCaption);
}

void TestApplySettings::okAgainstApply_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<QStringList>("onTopCalls");
    QTest::addColumn<bool>("panelStays");
    QTest::newRow("应用, 窗体前置 set") << false << true << QStringList() << true;
    QTest::newRow("应用, 窗体前置 clear") << false << false << QStringList() << true;
    QTest::newRow("确定, 窗体前置 set")
        << true << true << QStringList{u"Form1 on-top on"_s} << false;
    QTest::newRow("确定, 窗体前置 clear")
        << true << false << QStringList{u"Form1 on-top off"_s} << false;
}

// Both run the whole sequence; only OK imposes 窗体前置 on the main window and closes.
void TestApplySettings::okAgainstApply() {
    QFETCH(bool, ok);
    QFETCH(bool, onTop);
    QFETCH(QStringList, onTopCalls);
    QFETCH(bool, panelStays);
    SettingsFixture f;
    f.panel.Check1->setChecked(onTop);
    f.panel.Combo1->setCurrentText(u"酷黑"_s);
    f.option(u"宇宙"_s)->setChecked(true);
    f.panel.Check4->setChecked(true);
    f.panel.Combo2->setCurrentText(u"R"_s);
    ok ? f.ok() : f.apply();

    QCOMPARE(f.t.fake.windowEffects.callsMatching(u"Form1 on-top"_s), onTopCalls);
    QCOMPARE(f.panel.isVisible(), panelStays);
    QCOMPARE(f.t.fake.skin.attached, QStringList{f.file(u"皮肤/酷黑.she"_s) + u"|"_s});
    QCOMPARE(titleColour(f.main.Label1), QColor(255, 255, 255));
    QVERIFY(f.main.Command11->isHidden());
    QCOMPARE(f.main.Command5->text(), u"最小化到托盘（&R)"_s);
    QCOMPARE(f.panel.Check1->isChecked(), onTop);  // the option set stays as it was
}

void TestApplySettings::restoreThen_data() {
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<QStringList>("onTopCalls");
    QTest::addColumn<bool>("panelStays");
    QTest::newRow("取消") << u"Command3"_s << false << QStringList() << false;
    QTest::newRow("应用") << u"Command4"_s << true << QStringList() << true;
    QTest::newRow("确定") << u"Command2"_s << true << QStringList{u"Form1 on-top off"_s} << false;
}

void TestApplySettings::restoreThen() {
    QFETCH(QString, then);
    QFETCH(bool, applies);
    QFETCH(QStringList, onTopCalls);
    QFETCH(bool, panelStays);
    SettingsFixture f;
    f.panel.Combo1->setCurrentText(u"中国红"_s);
    f.panel.Combo2->setCurrentText(u"T"_s);
    f.panel.Combo3->setCurrentText(u"E"_s);
    f.option(u"夜景"_s)->setChecked(true);
    for (QCheckBox* box : {f.panel.Check1, f.panel.Check2, f.panel.Check3, f.panel.Check4,
                           f.panel.Check5, f.panel.Check6, f.panel.Check7})
        box->setChecked(true);
    f.ok();
    const qint64 nightPicture = f.main.picture().cacheKey();
    f.panel.show();
    f.t.fake.skin.attached.clear();
    f.t.fake.windowEffects.calls.clear();

    f.panel.Command5->click();  // 还原: the panel only, at once
    QCOMPARE(f.panel.Combo1->currentText(), u"初始默认"_s);
    QCOMPARE(f.panel.Combo2->currentText(), u"V"_s);
    QCOMPARE(f.panel.Combo3->currentText(), u"B"_s);
    QVERIFY(f.option(u"默认"_s)->isChecked());
    QVERIFY(!f.option(u"夜景"_s)->isChecked());
    for (QCheckBox* box : {f.panel.Check1, f.panel.Check2, f.panel.Check3, f.panel.Check4,
                           f.panel.Check5, f.panel.Check6, f.panel.Check7})
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(f.main.picture().cacheKey(), nightPicture);
    QCOMPARE(shownToolButtons(f.main), QStringList());

    f.panel.findChild<QPushButton*>(then)->click();
    QCOMPARE(f.panel.isVisible(), panelStays);
    QCOMPARE(f.t.fake.windowEffects.callsMatching(u"Form1 on-top"_s), onTopCalls);
    if (applies) {
        QCOMPARE(f.t.fake.skin.attached, QStringList{f.file(u"skin.she"_s) + u"|"_s});
        QCOMPARE(pixelsOf(f.main.picture()), pixelsOf(QPixmap(f.file(u"背景图片/默认.jpg"_s))));
        QCOMPARE(titleColour(f.main.Label1), QColor(0, 0, 0));
        QCOMPARE(shownToolButtons(f.main), kAllToolButtons);
        QCOMPARE(f.main.Command5->text(), u"最小化到托盘（&V)"_s);
        QCOMPARE(f.main.Command11->text(), u"截图（&B)"_s);
    } else {
        QCOMPARE(f.t.fake.skin.attached, QStringList());
        QCOMPARE(f.main.picture().cacheKey(), nightPicture);
        QCOMPARE(titleColour(f.main.Label1), QColor(255, 255, 255));
        QCOMPARE(shownToolButtons(f.main), QStringList());
        QCOMPARE(f.main.Command5->text(), u"最小化到托盘（&T)"_s);
        QCOMPARE(f.main.Command11->text(), u"截图（&E)"_s);
    }
    // The next showing shows the restored values, applied or not.
    f.panel.show();
    QCOMPARE(f.panel.Combo1->currentText(), u"初始默认"_s);
    QVERIFY(f.option(u"默认"_s)->isChecked());
    QVERIFY(!f.panel.Check7->isChecked());
}

void TestApplySettings::unusableBackgroundPicture_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("this is no JPEG");
}

// The launcher goes on: the user is told which file, both windows keep their picture and
// title colour, and the rest of the sequence runs.
void TestApplySettings::unusableBackgroundPicture() {
    QFETCH(QByteArray, content);
    LauncherFolder folder;
    QVERIFY(QDir(folder.path()).mkpath(u"背景图片"_s));
    if (!content.isEmpty()) folder.write(u"背景图片/竹子.jpg"_s, content);
    SettingsFixture f(folder.path());
    const qint64 mainPicture = f.main.picture().cacheKey();
    const qint64 panelPicture = f.panel.picture().cacheKey();
    QVERIFY(!f.main.picture().isNull());
    const QColor title = titleColour(f.main.Label1);

    f.option(u"竹子"_s)->setChecked(true);
    f.panel.Check2->setChecked(true);
    f.panel.Check1->setChecked(true);
    f.panel.Combo3->setCurrentText(u"E"_s);
    f.ok();

    QCOMPARE(f.t.fake.messages.shown.size(), size_t(1));
    QCOMPARE(f.t.fake.messages.shown[0].icon, MessageIcon::Warning);
    QVERIFY2(f.t.fake.messages.shown[0].text.contains(f.file(u"背景图片/竹子.jpg"_s)),
             qPrintable(f.t.fake.messages.shown[0].text));
    QCOMPARE(f.main.picture().cacheKey(), mainPicture);
    QCOMPARE(f.panel.picture().cacheKey(), panelPicture);
    QCOMPARE(titleColour(f.main.Label1), title);
    QCOMPARE(titleColour(f.panel.Label1), title);
    // The rest of the sequence.
    QCOMPARE(f.t.fake.skin.attached.size(), 1);
    QCOMPARE(f.t.fake.windowEffects.callsMatching(u"Form1 on-top"_s),
             QStringList{u"Form1 on-top on"_s});
    QVERIFY(f.main.Command9->isHidden());
    QCOMPARE(f.main.Command11->text(), u"截图（&E)"_s);
    QVERIFY(!f.panel.isVisible());
}

// The real skin engine re-polishes every window at each apply, which gives the title labels
// back the palette they had before the last apply coloured them. A picture that cannot be
// read leaves both titles in the colour of the picture still shown.
void TestApplySettings::titleColourSurvivesAnUnreadablePictureUnderTheRealSkin() {
    LauncherFolder folder;
    QVERIFY(QDir(folder.path()).mkpath(u"背景图片"_s));
    QVERIFY(QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/skin.she"),
                        folder.filePath(u"skin.she"_s)));
    QVERIFY(QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/背景图片/宇宙.jpg"),
                        folder.filePath(u"背景图片/宇宙.jpg"_s)));
    folder.write(u"背景图片/天空.jpg"_s, "this is no JPEG");
    RealSkinLauncher l(folder.path());
    FakePlatform& fake = l.fake;
    Form1& main = l.main;
    Form6& panel = l.panel;
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(!qApp->styleSheet().isEmpty());  // the start-up skin

    const QColor white(255, 255, 255);
    panel.OptionSpace->setChecked(true);
    panel.Command4->click();  // 应用
    QCOMPARE(titleColour(main.Label1), white);
    QCOMPARE(titleColour(panel.Label1), white);
    const qint64 space = main.picture().cacheKey();

    panel.OptionSky->setChecked(true);  // a black title, but its picture cannot be read
    panel.Command2->click();            // 确定
    QCOMPARE(fake.messages.texts().size(), 1);
    QCOMPARE(main.picture().cacheKey(), space);
    QCOMPARE(titleColour(main.Label1), white);
    QCOMPARE(titleColour(panel.Label1), white);
}

// A skin chosen in the panel whose file is gone leaves the look as it is, the player is told
// which file it was, and the rest of the sequence runs; a skin that is there is attached.
void TestApplySettings::skinFileThatIsGoneIsToldAndTheLookStays() {
    LauncherFolder folder;
    QVERIFY(QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/skin.she"),
                        folder.filePath(u"skin.she"_s)));
    QVERIFY(QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/背景图片"),
                        folder.filePath(u"背景图片"_s)));
    QVERIFY(QDir(folder.path()).mkpath(u"皮肤"_s));
    QVERIFY(QFile::link(QStringLiteral(ZARVOK_LAUNCHER_DIR "/皮肤/中国红.she"),
                        folder.filePath(u"皮肤/中国红.she"_s)));
    RealSkinLauncher l(folder.path());
    FakePlatform& fake = l.fake;
    Form1& main = l.main;
    Form6& panel = l.panel;
    const QString startUpLook = qApp->styleSheet();
    QVERIFY(!startUpLook.isEmpty());

    panel.Combo1->setCurrentText(u"酷黑"_s);  // 皮肤/酷黑.she is not in the folder
    panel.Check2->setChecked(true);
    panel.Command4->click();  // 应用
    QCOMPARE(qApp->styleSheet(), startUpLook);
    QCOMPARE(fake.messages.shown.size(), size_t(1));
    QCOMPARE(fake.messages.shown[0].icon, MessageIcon::Warning);
    const QString text = fake.messages.shown[0].text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(folder.filePath(u"皮肤/酷黑.she"_s))) &&
                 text.contains(u"外观保持不变"_s),
             qPrintable(text));
    QVERIFY(main.Command9->isHidden());  // the sequence went on

    panel.Combo1->setCurrentText(u"中国红"_s);
    panel.Command4->click();
    QVERIFY(qApp->styleSheet() != startUpLook);
    QCOMPARE(fake.messages.shown.size(), size_t(1));
}

// The access key moves with the caption: after an apply with E, Alt+E presses 截图 and Alt+B
// no longer does.
void TestApplySettings::altLetterFollowsTheAppliedCaption() {
    SettingsFixture f;
    f.panel.hide();
    f.main.show();
    f.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.main));
    // An access key presses the button at once and lets it go a moment later.
    QSignalSpy pressed(f.main.Command11, &QPushButton::pressed);
    QSignalSpy clicked(f.main.Command11, &QPushButton::clicked);
    QTest::keyClick(&f.main, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(pressed.count(), 1);  // the test can see a press at all
    QTRY_COMPARE(clicked.count(), 1);

    f.panel.show();
    f.panel.Combo3->setCurrentText(u"E"_s);
    f.apply();
    f.panel.Command3->click();
    f.main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.main));
    QCOMPARE(f.main.Command11->text(), u"截图（&E)"_s);
    pressed.clear();
    QTest::keyClick(&f.main, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(pressed.count(), 0);
    QTest::keyClick(&f.main, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(pressed.count(), 1);
    QTRY_COMPARE(clicked.count(), 2);
}

QTEST_MAIN(TestApplySettings)
#include "test_apply_settings.moc"
