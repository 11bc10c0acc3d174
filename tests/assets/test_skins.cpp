// Checks the skins the build puts into the launcher folder: one file for every choice of the
// settings panel's skin list, each a style sheet Qt reads without complaint, naming and
// visibly restyling every kind of control a skin must cover, with every picture it points at
// present, and no two skins alike.
//
// Set ZARVOK_SKIN_GALLERY to a file name (.png) to keep a picture of every skin on the sample
// controls, for looking at them side by side.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "asset_manifest.h"
#include "platform/QtMessageBoxes.h"
#include "platform/StyleSheetSkinEngine.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

using namespace Qt::StringLiterals;
using zarvok::assets::ManifestEntry;

namespace {

// The same two build-time folders as the asset test: skins are read from the launcher folder, and
// the manifest from the assets folder.
const QString kLauncherDir = QStringLiteral(ZARVOK_LAUNCHER_DIR);
const QString kAssetsDir = QStringLiteral(ZARVOK_ASSETS_DIR);

// The settings panel's skin list and the file each choice attaches.
const QList<std::pair<QString, QString>> kSkinChoices = {
    {u"初始默认"_s, u"skin.she"_s},
    {u"酷黑"_s, u"皮肤/酷黑.she"_s},
    {u"中国红"_s, u"皮肤/中国红.she"_s},
    {u"迅雷看看"_s, u"皮肤/迅雷看看.she"_s},
    {u"QQ2008"_s, u"皮肤/QQ2008.she"_s},
    {u"QQ2009"_s, u"皮肤/QQ2009.she"_s},
    {u"QQ影音"_s, u"皮肤/QQ影音.she"_s},
    {u"积木"_s, u"皮肤/积木.she"_s},
    {u"Win7"_s, u"皮肤/win7.she"_s},
    {u"Win8"_s, u"皮肤/win8.she"_s},
    {u"Office2007"_s, u"皮肤/office2007.she"_s},
};

// Returns an empty string when the file cannot be opened, which callers report as missing or
// empty.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString withoutComments(QString sheet) {
    static const QRegularExpression comment(u"/\\*.*?\\*/"_s,
                                            QRegularExpression::DotMatchesEverythingOption);
    return sheet.remove(comment);
}

// --- style sheet warnings ---------------------------------------------------------------------

QStringList g_sheetWarnings;
// Holds whatever handler was installed before collectSheetWarnings, so the collector can forward
// other messages and be taken out again.
QtMessageHandler g_previousHandler = nullptr;

// Only warnings that mention parsing, style sheets or unknown properties are kept; every other
// message goes on to the earlier handler, if one was installed.
void collectSheetWarnings(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (type == QtWarningMsg && (msg.contains("Could not parse"_L1) ||
                                 msg.contains("style sheet"_L1, Qt::CaseInsensitive) ||
                                 msg.contains("stylesheet"_L1, Qt::CaseInsensitive) ||
                                 msg.contains("Unknown property"_L1))) {
        // Kept warnings are not printed here; readsWithoutWarnings reports them all together in
        // its failure message.
        g_sheetWarnings.append(msg);
        return;
    }
    if (g_previousHandler) g_previousHandler(type, context, msg);
}

// --- the sample controls ----------------------------------------------------------------------

// One kind of control a skin must cover: the selector it is named by, and a sample of it.
// make() builds the sample inside holder and returns the widget whose picture shows the kind.
struct ControlKind {
    // Used both to find the kind in a skin with a regular expression and to name test rows, so it
    // is written as a style sheet selector.
    QString selector;
    // May return nullptr, which samplePicture turns into a null image.
    std::function<QWidget*(QWidget* holder)> make;
};

// Shows a box through the launcher's message box class, then picks a top-level widget named
// MessageBox that has not been picked before. The "sampled" mark makes every call return a new
// box, and the result is nullptr when none is found.
QWidget* messageBoxSample() {
    zarvok::QtMessageBoxes boxes;
    boxes.show(nullptr, zarvok::MessageIcon::Information, u"设置已应用。"_s);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "MessageBox"_L1 && !w->property("sampled").toBool()) {
            w->setProperty("sampled", true);
            return w;
        }
    }
    return nullptr;
}

// The items repeat skin names, so the closed box and its open list both show real text.
QComboBox* comboSample(QWidget* holder) {
    auto* combo = new QComboBox(holder);
    combo->addItems({u"初始默认"_s, u"酷黑"_s, u"中国红"_s, u"Win7"_s});
    combo->resize(129, 24);
    return combo;
}

// The menu holds a submenu, separators, a disabled entry and an active entry, so one picture shows
// each of these looks.
QMenu* menuSample(QWidget* holder) {
    auto* menu = new QMenu(holder);
    QMenu* tools = menu->addMenu(u"小工具"_s);
    tools->addAction(u"截图"_s);
    menu->addSeparator();
    QAction* back = menu->addAction(u"返回主界面"_s);
    menu->addAction(u"不显示悬浮窗口"_s)->setEnabled(false);
    menu->addSeparator();
    menu->addAction(u"退出登陆器"_s);
    menu->setActiveAction(back);
    // adjustSize gives the menu its real size before it is grabbed, since it is never shown.
    menu->adjustSize();
    return menu;
}

// Built once on first use. The list order fixes the kind indexes that restylesEveryKind rows
// carry, and sampleSheet lays the samples out in this order.
const QList<ControlKind>& controlKinds() {
    static const QList<ControlKind> kinds = {
        {u"QPushButton"_s,
         [](QWidget* h) {
             auto* b = new QPushButton(u"确定"_s, h);
             b->resize(73, 25);
             return b;
         }},
        {u"QCheckBox"_s,
         [](QWidget* h) {
             auto* c = new QCheckBox(u"窗体前置"_s, h);
             c->setChecked(true);
             c->resize(129, 17);
             return c;
         }},
        {u"QRadioButton"_s,
         [](QWidget* h) {
             auto* r = new QRadioButton(u"天空"_s, h);
             r->setChecked(true);
             r->resize(60, 17);
             return r;
         }},
        {u"QComboBox"_s, [](QWidget* h) { return comboSample(h); }},
        {u"QAbstractItemView"_s,
         [](QWidget* h) {
             // The open list: the popup frame round the combo box's view.
             QAbstractItemView* list = comboSample(h)->view();
             // Row 1 is made current so the picture includes the look of the current item.
             list->setCurrentIndex(list->model()->index(1, 0));
             QWidget* popup = list->window();
             // The popup is polished before it is resized, so the skin's frame and padding already
             // apply when the size is fixed.
             popup->ensurePolished();
             popup->resize(129, 90);
             return popup;
         }},
        {u"QTabWidget"_s,
         [](QWidget* h) {
             auto* tabs = new QTabWidget(h);
             tabs->addTab(new QWidget, u"玩家1"_s);
             tabs->addTab(new QWidget, u"玩家2"_s);
             tabs->resize(220, 90);
             return tabs;
         }},
        {u"zarvok--TabControl"_s,
         [](QWidget* h) {
             // The frame around the panes alone, without the strip, as the window shows it:
             // on a plain surface, not filled by the grab with the control's own palette.
             auto* surface = new QWidget(h);
             surface->resize(220, 90);
             auto* tabs = new zarvok::TabControl(surface);
             // The strip is hidden so only the pane frame is photographed; QTabBar has its own
             // kind below.
             tabs->tabBar()->hide();
             tabs->resize(220, 90);
             return surface;
         }},
        {u"QTabBar"_s,
         [](QWidget* h) {
             // The main window's own tab control: its strip is a QTabBar named TabStrip.
             auto* tabs = new zarvok::TabControl(h);
             tabs->addTab(u"玩家1"_s);
             tabs->addTab(u"玩家2"_s);
             tabs->resize(220, 60);
             // The bar alone is returned; the rest of the tab control stays a child of holder.
             return tabs->tabBar();
         }},
        {u"QSlider"_s,
         [](QWidget* h) {
             auto* s = new zarvok::Slider(h);
             s->setOrientation(Qt::Horizontal);
             s->setRange(0, 100);
             s->setValue(40);
             s->resize(160, 24);
             return s;
         }},
        {u"QMenu"_s, [](QWidget* h) { return menuSample(h); }},
        {u"QMessageBox"_s, [](QWidget*) { return messageBoxSample(); }},
        {u"QLineEdit"_s,
         [](QWidget* h) {
             auto* e = new QLineEdit(u"Zarvok"_s, h);
             e->resize(160, 22);
             return e;
         }},
        {u"QTextEdit"_s,
         [](QWidget* h) {
             auto* e = new QTextEdit(h);
             e->setPlainText(u"反馈内容"_s);
             e->resize(200, 70);
             return e;
         }},
        {u"QScrollBar"_s,
         [](QWidget* h) {
             auto* s = new QScrollBar(Qt::Vertical, h);
             s->setRange(0, 100);
             s->setPageStep(25);
             s->setValue(30);
             s->resize(16, 120);
             return s;
         }},
    };
    return kinds;
}

// Attaches the skin (an empty path: none) the way the launcher does.
void attachSkin(const QString& relativePath) {
    // An empty path clears the application-wide sheet, which gives the plain look used for
    // comparisons and the "no skin" focus rows.
    if (relativePath.isEmpty()) {
        qApp->setStyleSheet(QString());
        return;
    }
    zarvok::StyleSheetSkinEngine engine;
    // The skin is attached through the launcher's skin engine with a full path under the launcher
    // folder.
    engine.SkinH_AttachEx(QDir(kLauncherDir).filePath(relativePath), QString());
}

QImage picture(QWidget* widget) {
    // Polishing applies the current sheet before the grab, so a widget never shown is still
    // pictured in the skin's look.
    widget->ensurePolished();
    // Controls without a background of their own come out see-through.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Samples parented to holder die with it. A top-level sample without a parent, the message box, is
// deleted here, so each call leaves nothing behind.
QImage samplePicture(const ControlKind& kind) {
    QWidget holder;
    QWidget* sample = kind.make(&holder);
    if (!sample) return {};
    const QImage image = picture(sample);
    if (sample->isWindow() && sample->parentWidget() == nullptr) delete sample;
    return image;
}

// Pictures of different sizes count as wholly different, as max width × max height: 73×25 against
// 75×25 gives 1875. The scanline reads treat both images as 32 bits per pixel, which picture() and
// sampleSheet provide.
qsizetype differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return qsizetype(qMax(a.width(), b.width())) * qMax(a.height(), b.height());
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) count += la[x] != lb[x];
    }
    return count;
}

// All sample controls of one skin in one picture, on the settings panel's page background.
QImage sampleSheet(const QString& title) {
    // The fill shows only where the page background picture is smaller than 760×360 or fails to
    // load.
    QImage sheet(760, 360, QImage::Format_RGB32);
    sheet.fill(QColor(u"#e9f1f9"_s));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, QImage(QDir(kLauncherDir).filePath(u"images/form6_page.jpg"_s)));
    painter.setPen(Qt::black);
    painter.drawText(8, 16, title);
    int x = 8;
    int y = 26;
    int rowHeight = 0;
    for (const ControlKind& kind : controlKinds()) {
        const QImage image = samplePicture(kind);
        // Samples go left to right, and a new row starts when one would cross the 8-pixel right
        // margin. At x=600 a 160-wide sample needs 768 > 752, so it moves to x=8 and below the
        // tallest sample of the row plus 8.
        if (x + image.width() > sheet.width() - 8) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        painter.drawImage(x, y, image);
        x += image.width() + 8;
        rowHeight = qMax(rowHeight, image.height());
    }
    return sheet;
}

}  // namespace

class TestSkins : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup();
    void everyChoiceHasItsFile();
    void readsWithoutWarnings_data();
    void readsWithoutWarnings();
    void restylesEveryKind_data();
    void restylesEveryKind();
    void picturesItPointsAtExist_data();
    void picturesItPointsAtExist();
    void noTwoSkinsAlike();
    void focusIsMarked_data();
    void focusIsMarked();
};

void TestSkins::initTestCase() {
    // One fixed font for every sample keeps text widths, and so pixel counts, independent of the
    // system default.
    QApplication::setFont(QFont(u"Noto Sans CJK SC"_s, 9));
}

// QTest runs this after every test function, and noTwoSkinsAlike also calls it between skins. It
// clears the sheet and removes leftover message boxes; flushing deferred deletes keeps
// messageBoxSample from finding a stale box later.
void TestSkins::cleanup() {
    qApp->setStyleSheet(QString());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "MessageBox"_L1) w->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSkins::everyChoiceHasItsFile() {
    QSet<QString> copied;
    QFile manifestFile(kAssetsDir + u"/manifest.txt"_s);
    QVERIFY(manifestFile.open(QIODevice::ReadOnly));
    for (const ManifestEntry& e :
         zarvok::assets::parseManifest(QString::fromUtf8(manifestFile.readAll())).entries) {
        if (e.kind == ManifestEntry::Kind::Copy) copied.insert(e.output);
    }
    for (const auto& [choice, file] : kSkinChoices) {
        QVERIFY2(copied.contains(file), qPrintable(file + " is not delivered by manifest.txt"));
        const QString text = readText(QDir(kLauncherDir).filePath(file));
        QVERIFY2(!text.isEmpty(), qPrintable(file + " is missing or empty"));
        QCOMPARE(text.section(u'\n', 0, 0), u"/* skin: %1 */"_s.arg(choice));
    }
}

void TestSkins::readsWithoutWarnings_data() {
    QTest::addColumn<QString>("file");
    // One row per choice, named by the choice; picturesItPointsAtExist reuses these rows.
    for (const auto& [choice, file] : kSkinChoices) QTest::newRow(qPrintable(choice)) << file;
}

void TestSkins::readsWithoutWarnings() {
    QFETCH(QString, file);

    g_sheetWarnings.clear();
    // The collector is active only while the skin is attached and every kind is sampled, and it is
    // removed before the check so later output reaches the earlier handler.
    g_previousHandler = qInstallMessageHandler(collectSheetWarnings);
    attachSkin(file);
    // Parsing happens when a widget of each kind is polished and painted.
    for (const ControlKind& kind : controlKinds()) samplePicture(kind);
    qInstallMessageHandler(g_previousHandler);

    QVERIFY2(g_sheetWarnings.isEmpty(), qPrintable(g_sheetWarnings.join(u"\n"_s)));
}

void TestSkins::restylesEveryKind_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    for (const auto& [choice, file] : kSkinChoices) {
        // Rows are every choice times every kind: 11 skins × 14 kinds give 154 rows, each carrying
        // the kind as its index into controlKinds().
        for (int k = 0; k < controlKinds().size(); ++k) {
            QTest::addRow("%s %s", qPrintable(choice), qPrintable(controlKinds().at(k).selector))
                << file << k;
        }
    }
}

void TestSkins::restylesEveryKind() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    const ControlKind& control = controlKinds().at(kind);

    // The skin names the kind in a selector...
    const QString sheet = withoutComments(readText(QDir(kLauncherDir).filePath(file)));
    // The selector must follow the start of the text, whitespace, a comma or "}" and be followed
    // by whitespace, ":", "{", ",", "#", "." or "[". So "QPushButton:hover" counts, while
    // "MyQPushButton" and "QPushButtonX" do not.
    const QRegularExpression named(u"(^|[\\s,}])%1(?=[\\s:{,#.\\[])"_s.arg(control.selector));
    QVERIFY2(named.match(sheet).hasMatch(), "the skin does not style this kind of control");

    // ...and a sample of it looks different from the unskinned one.
    attachSkin(QString());
    // The plain picture is taken first with the sheet cleared, and then the same builder is
    // pictured again under the skin.
    const QImage plain = samplePicture(control);
    attachSkin(file);
    const QImage skinned = samplePicture(control);
    QVERIFY(!plain.isNull() && !skinned.isNull());
    const qsizetype changed = differingPixels(plain, skinned);
    // At least 30 pixels must change between the plain and the skinned sample.
    QVERIFY2(changed >= 30,
             qPrintable(u"only %1 pixels differ from the plain look"_s.arg(changed)));
}

void TestSkins::picturesItPointsAtExist_data() {
    readsWithoutWarnings_data();
}

void TestSkins::picturesItPointsAtExist() {
    QFETCH(QString, file);

    const QString path = QDir(kLauncherDir).filePath(file);
    // Relative url() paths are resolved against the folder of the skin file itself; absolute ones
    // are kept as written.
    const QDir skinFolder = QFileInfo(path).absoluteDir();
    // Captures the text inside url(…) without optional quotes or surrounding spaces, so url(
    // "img/a.png" ) yields img/a.png.
    static const QRegularExpression url(u"url\\(\\s*[\"']?([^\"')]+?)[\"']?\\s*\\)"_s);
    for (const auto& match : url.globalMatch(withoutComments(readText(path)))) {
        const QString picturePath = skinFolder.absoluteFilePath(match.captured(1));
        // A null image covers both a missing file and one that does not decode.
        QVERIFY2(!QImage(picturePath).isNull(), qPrintable(picturePath + " does not load"));
    }
}

void TestSkins::noTwoSkinsAlike() {
    QList<QImage> sheets;
    for (const auto& [choice, file] : kSkinChoices) {
        // Each skin is pictured on all sample controls, and cleanup clears the sheet and the
        // message boxes before the next skin.
        attachSkin(file);
        sheets.append(sampleSheet(choice));
        cleanup();
    }
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        for (qsizetype j = i + 1; j < sheets.size(); ++j) {
            // Titles differ anyway; the controls must differ over a good part of the sheet.
            const qsizetype changed = differingPixels(sheets.at(i), sheets.at(j));
            // Each of the 55 pairs must differ in at least a twentieth of the 760×360 sheet, that
            // is 13680 pixels.
            QVERIFY2(changed * 20 >= qsizetype(sheets.at(i).width()) * sheets.at(i).height(),
                     qPrintable(u"%1 and %2 look nearly the same"_s.arg(kSkinChoices.at(i).first,
                                                                        kSkinChoices.at(j).first)));
        }
    }

    const QString galleryPath = qEnvironmentVariable("ZARVOK_SKIN_GALLERY");
    if (!galleryPath.isEmpty()) {
        const int columns = 2;
        const QSize cell = sheets.first().size();
        // Two columns; (n + 1) / 2 rounds the row count up, so 11 sheets give 6 rows and a
        // 1520×2160 gallery.
        QImage gallery(cell.width() * columns, cell.height() * int((sheets.size() + 1) / columns),
                       QImage::Format_RGB32);
        gallery.fill(Qt::white);
        QPainter painter(&gallery);
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            // Sheet i goes to column i % 2, row i / 2: sheet 5 lands at (760, 720).
            painter.drawImage(int(i % columns) * cell.width(), int(i / columns) * cell.height(),
                              sheets.at(i));
        }
        // The painter is ended before saving so all drawing is finished on the image.
        painter.end();
        QVERIFY2(gallery.save(galleryPath), qPrintable(galleryPath + " cannot be written"));
    }
}

void TestSkins::focusIsMarked_data() {
    QTest::addColumn<QString>("file");  // empty: no skin, the fallback style
    QTest::addColumn<QString>("kind");
    QList<std::pair<QString, QString>> looks = kSkinChoices;
    // The empty path comes first, so the plain look is checked along with every skin.
    looks.prepend({u"no skin"_s, QString()});
    for (const auto& [choice, file] : looks)
        for (const QString& kind :
             {u"QPushButton"_s, u"QCheckBox"_s, u"QRadioButton"_s, u"QComboBox"_s, u"QLineEdit"_s})
            QTest::addRow("%s %s", qPrintable(choice), qPrintable(kind)) << file << kind;
}

// Dialogs and the settings panel are worked by the keyboard too: under every skin, and with
// none, the control that Tab gives the focus to looks different from itself without it.
void TestSkins::focusIsMarked() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    attachSkin(file);
    QWidget window;
    window.resize(260, 80);
    QWidget* sample = nullptr;
    for (const ControlKind& control : controlKinds())
        if (control.selector == kind) sample = control.make(&window);
    QVERIFY(sample);
    sample->move(10, 10);
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 50, 100, 22);
    // The window must be active before setFocus and key clicks move the real keyboard focus.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The sample was created before the line edit, so Shift+Tab from the line edit moves focus
    // back to the sample.
    other->setFocus();
    QCOMPARE(QApplication::focusWidget(), other);
    const QImage without = picture(sample);
    QTest::keyClick(&window, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), sample);
    const QImage with = picture(sample);
    const qsizetype changed = differingPixels(without, with);
    // At least 20 pixels must differ between the unfocused and the focused picture of the same
    // control.
    QVERIFY2(changed >= 20, qPrintable(u"only %1 pixels show the focus"_s.arg(changed)));
}

QTEST_MAIN(TestSkins)
#include "test_skins.moc"
