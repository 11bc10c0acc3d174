// Checks what the asset build step put into the launcher folder: every picture listed in
// assets/manifest.txt exists, loads and has its listed size; buttons and icons are
// see-through around their shape; copied files are byte-identical to their sources.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <algorithm>

#include "asset_manifest.h"

using namespace Qt::StringLiterals;

using zarvok::assets::ManifestEntry;
using zarvok::assets::ManifestParse;
using zarvok::assets::parseManifest;

namespace {

// Both folders come from compile definitions: outputs are looked up under the launcher folder,
// while sources and manifest.txt are looked up under the assets folder.
const QString kLauncherDir = QStringLiteral(ZARVOK_LAUNCHER_DIR);
const QString kAssetsDir = QStringLiteral(ZARVOK_ASSETS_DIR);

// Every call re-reads and re-parses the file, so each data function builds its rows from the
// manifest on disk. A file that cannot be opened gives a result carrying only an error that names
// the file, and manifestIsValid prints that error.
ManifestParse loadManifest() {
    QFile file(kAssetsDir + u"/manifest.txt"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        ManifestParse failed;
        failed.error = u"cannot read %1"_s.arg(file.fileName());
        return failed;
    }
    return parseManifest(QString::fromUtf8(file.readAll()));
}

// Gives an empty array both when the file cannot be opened and when it is empty, so callers treat
// a missing file and an empty one alike.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each _data slot turns manifest entries into rows named by their output path, so a failure points
// at the exact delivered file.
class TestAssets : public QObject {
    Q_OBJECT

  private slots:
    void parsesManifestLines_data();
    void parsesManifestLines();
    void manifestIsValid();
    void renderedPicture_data();
    void renderedPicture();
    void seeThroughAroundShape_data();
    void seeThroughAroundShape();
    void iconFile_data();
    void iconFile();
    void floatingEmblemHasSoftEdge();
    void copiedFile_data();
    void copiedFile();
    void everyDrawingIsUsed();
};

void TestAssets::parsesManifestLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("entries");     // -1: must be rejected
    QTest::addColumn<QString>("output");  // output of the last entry, when accepted

    // Accepted rows give the expected entry count and the output of the last entry; earlier
    // outputs in a multi-line row are not compared.
    QTest::newRow("render") << "render a.svg images/a.png 16 20" << 1 << "images/a.png";
    QTest::newRow("copy") << "copy skin.she skin.she" << 1 << "skin.she";
    QTest::newRow("comments, blanks, tabs, CRLF")
        << "# pictures\n\n  render\ta.svg  a.jpg 1 1   # trailing\r\ncopy x y\r\n"
        << 2 << "y";
    QTest::newRow("chinese names")
        << "copy IE缓存清理.bat IE缓存清理.bat\nrender bg.svg 背景图片/默认.jpg 1174 660" << 2
        << "背景图片/默认.jpg";
    QTest::newRow("byte order mark") << "\xEF\xBB\xBFrender a.svg a.png 2 2" << 1 << "a.png";
    QTest::newRow("only comments") << "# nothing yet\n   \n" << 0 << "";

    // Every row from here to the icon rows must be refused as a whole, and the refusal must leave
    // no entries behind, not even those of valid lines before the broken one.
    QTest::newRow("render missing height") << "render a.svg a.png 16" << -1 << "";
    QTest::newRow("copy with extra field") << "copy a b c" << -1 << "";
    QTest::newRow("size not a number") << "render a.svg a.png 16px 16" << -1 << "";
    QTest::newRow("zero size") << "render a.svg a.png 0 16" << -1 << "";
    QTest::newRow("unknown format") << "render a.svg a.gif 16 16" << -1 << "";
    QTest::newRow("unknown command") << "draw a.svg a.png 1 1" << -1 << "";
    QTest::newRow("absolute output") << "copy a /etc/a" << -1 << "";
    QTest::newRow("output escapes folder") << "copy a images/../../a" << -1 << "";
    QTest::newRow("source escapes folder") << "render ../a.svg a.png 1 1" << -1 << "";
    // The first line alone is valid; the second reuses x.png, so the whole text must fail with an
    // empty entry list.
    QTest::newRow("same output twice") << "copy a x.png\nrender a.svg x.png 1 1" << -1 << "";

    QTest::newRow("icon") << "icon i.svg images/i.ico 16 32 256" << 1 << "images/i.ico";
    QTest::newRow("icon without sizes") << "icon i.svg i.ico" << -1 << "";
    QTest::newRow("icon larger than 256") << "icon i.svg i.ico 16 512" << -1 << "";
    QTest::newRow("icon size twice") << "icon i.svg i.ico 16 16" << -1 << "";
    QTest::newRow("icon not .ico") << "icon i.svg i.png 16" << -1 << "";
    QTest::newRow("render at 1x only") << "render a.svg a.png 16 16 1x" << 1 << "a.png";
    QTest::newRow("render with another option") << "render a.svg a.png 16 16 2x" << -1 << "";
    QTest::newRow("2x name taken by another line")
        << "render a.svg a.png 16 16\ncopy b a@2x.png" << -1 << "";
}

void TestAssets::parsesManifestLines() {
    QFETCH(QString, text);
    QFETCH(int, entries);
    QFETCH(QString, output);

    // For a rejected text both !ok() and an empty entry list are required; for an accepted one the
    // error text doubles as the failure message.
    const ManifestParse parsed = parseManifest(text);
    if (entries < 0) {
        QVERIFY2(!parsed.ok(), "accepted a broken line");
        QVERIFY(parsed.entries.isEmpty());
        return;
    }
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(parsed.entries.size(), entries);
    if (entries > 0) QCOMPARE(parsed.entries.last().output, output);
}

void TestAssets::manifestIsValid() {
    const ManifestParse manifest = loadManifest();
    QVERIFY2(manifest.ok(), qPrintable(manifest.error));
    QVERIFY(!manifest.entries.isEmpty());
}

void TestAssets::renderedPicture_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Only Render entries give rows here, and renderedFiles can give several (output, size) pairs
    // for one entry, each becoming its own row.
    for (const ManifestEntry& e : loadManifest().entries) {
        if (e.kind == ManifestEntry::Kind::Render) {
            for (const auto& [output, size] : renderedFiles(e))
                QTest::newRow(output.toUtf8().constData()) << output << size;
        }
    }
}

void TestAssets::renderedPicture() {
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QString file = QDir(kLauncherDir).filePath(path);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file + " is missing"));
    QImage image;
    QVERIFY2(image.load(file), qPrintable(file + " does not load"));
    QCOMPARE(image.size(), size);
    // A PNG must keep its alpha channel, which the see-through checks further down depend on.
    if (path.endsWith(u".png"_s)) QVERIFY(image.hasAlphaChannel());

    // A drawing the renderer could not make sense of comes out as one flat colour.
    QSet<QRgb> colours;
    // The grid step is a sixteenth of each side, at least 1. For 1174×660 the columns go 0, 73, …
    // 1168 and the rows go 0, 41, … 656, so about 17×17 samples. A 16×16 picture is read pixel by
    // pixel. The outer loop stops once three colours are seen.
    for (int y = 0; y < size.height() && colours.size() < 3; y += qMax(1, size.height() / 16)) {
        for (int x = 0; x < size.width(); x += qMax(1, size.width() / 16)) {
            colours.insert(image.pixel(x, y));
        }
    }
    QVERIFY2(colours.size() >= 3, "picture is (nearly) a single colour");

    // A high-density drawing is drawn at its size, not its 1x picture with each pixel doubled.
    if (path.contains(u"@2x."_s)) {
        const QImage single(QDir(kLauncherDir).filePath(QString(path).remove(u"@2x"_s)));
        QCOMPARE(single.size() * 2, size);
        // scaled() defaults to fast transformation, which for an exact doubling repeats each
        // pixel. An image equal to that result was only blown up, not drawn at its own size.
        const QImage doubled = single.scaled(size).convertToFormat(image.format());
        QVERIFY2(doubled != image, "the 2x picture is the 1x one doubled");
    }
}

// These outputs have fixed paths instead of manifest rows; the test then checks that the manifest
// actually renders them.
void TestAssets::seeThroughAroundShape_data() {
    QTest::addColumn<QString>("path");
    for (const char* path :
         {"images/open_button_blue.png", "images/open_button_yellow.png", "images/crown.png",
          "images/gear.png", "images/feedback.png", "images/about.png"}) {
        QTest::newRow(path) << QString::fromLatin1(path);
    }
}

void TestAssets::seeThroughAroundShape() {
    QFETCH(QString, path);

    bool listed = false;
    for (const ManifestEntry& e : loadManifest().entries) listed |= e.output == path;
    QVERIFY2(listed, "not rendered by the manifest");

    QImage image(QDir(kLauncherDir).filePath(path));
    QVERIFY(!image.isNull());
    // After conversion every pixel carries alpha. A picture stored without alpha reads 255
    // everywhere, so its corners fail.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const int r = image.width() - 1;
    const int b = image.height() - 1;
    // Corners may hold up to 10 of 255 alpha, which leaves room for faint antialiasing.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)}) {
        QVERIFY2(qAlpha(image.pixel(corner)) <= 10,
                 qPrintable(u"corner %1,%2 is not transparent"_s.arg(corner.x()).arg(corner.y())));
    }

    // ...while the shape itself is solid.
    qsizetype opaque = 0;
    for (int y = 0; y <= b; ++y) {
        for (int x = 0; x <= r; ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    }
    // At least a fifth of all pixels must be fully opaque: a 100×40 button needs 800 of its 4000.
    QVERIFY2(opaque * 5 >= qsizetype(image.width()) * image.height(),
             "shape is mostly see-through");
}

void TestAssets::iconFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<int>>("sizes");
    // Rows come only from Icon entries and carry the size list given on the manifest line.
    for (const ManifestEntry& e : loadManifest().entries) {
        if (e.kind == ManifestEntry::Kind::Icon) {
            QTest::newRow(e.output.toUtf8().constData()) << e.output << e.iconSizes;
        }
    }
}

// A Windows icon file: a directory of 16-byte entries, each naming one PNG image.
void TestAssets::iconFile() {
    QFETCH(QString, path);
    QFETCH(QList<int>, sizes);

    // Follows the ICO layout: a 6-byte header of reserved 0, type 1 and image count, then one
    // 16-byte directory entry per image with width, height, bit count at +6, data length at +8 and
    // data offset at +12.
    const QByteArray ico = readAll(QDir(kLauncherDir).filePath(path));
    // Each byte goes through quint8 before widening, so values above 127 are not sign-extended;
    // the bytes 0x10 0x01 read as 272.
    auto le16 = [&](qsizetype at) {
        return int(quint8(ico.at(at))) | int(quint8(ico.at(at + 1))) << 8;
    };
    // Joins two 16-bit halves, low half first, so the bytes 00 10 00 00 read as 4096.
    auto le32 = [&](qsizetype at) { return qsizetype(le16(at)) | qsizetype(le16(at + 2)) << 16; };
    // The header is checked for size first so the reads below stay inside the data.
    QVERIFY2(ico.size() > 6, qPrintable(path + " is missing or empty"));
    QCOMPARE(le16(0), 0);
    QCOMPARE(le16(2), 1);
    QCOMPARE(le16(4), sizes.size());

    QList<int> found;
    for (int i = 0; i < sizes.size(); ++i) {
        const qsizetype entry = 6 + 16 * i;
        QVERIFY(entry + 16 <= ico.size());
        // A width byte of 0 stands for 256 in this format, which is why 256 is the largest size
        // the manifest accepts.
        const int edge = quint8(ico.at(entry)) == 0 ? 256 : quint8(ico.at(entry));
        QCOMPARE(quint8(ico.at(entry + 1)) == 0 ? 256 : quint8(ico.at(entry + 1)), edge);
        QCOMPARE(le16(entry + 6), 32);
        const qsizetype length = le32(entry + 8);
        const qsizetype offset = le32(entry + 12);
        // The image data must lie wholly inside the file before it is sliced out and decoded.
        QVERIFY(offset + length <= ico.size());
        const QImage image = QImage::fromData(ico.mid(offset, length), "PNG");
        QCOMPARE(image.size(), QSize(edge, edge));
        QVERIFY(image.hasAlphaChannel());
        QVERIFY2(qAlpha(image.pixel(0, 0)) <= 10, "icon corner is not transparent");
        found.append(edge);
    }
    // Directory order need not follow manifest order, so both lists are sorted before they are
    // compared.
    std::sort(found.begin(), found.end());
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(found, sizes);

    // Qt's own reader (what QIcon uses) sees every size too.
    if (QImageReader::supportedImageFormats().contains("ico")) {
        QImageReader reader(QDir(kLauncherDir).filePath(path));
        QCOMPARE(reader.imageCount(), sizes.size());
        QList<int> read;
        // A do/while loop is used because the reader already stands on the first image;
        // jumpToNextImage returns false after the last one.
        do {
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            read.append(image.width());
        } while (reader.jumpToNextImage());
        std::sort(read.begin(), read.end());
        QCOMPARE(read, sizes);
    }
}

// The floating window shows this picture with its per-pixel alpha: nothing outside the emblem,
// a solid middle and a soft, half-transparent rim in between.
void TestAssets::floatingEmblemHasSoftEdge() {
    // The floating window's picture is addressed by its fixed path in the launcher folder.
    QImage image(QDir(kLauncherDir).filePath(u"悬浮窗口/默认.png"_s));
    QVERIFY(!image.isNull());
    image = image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    qsizetype soft = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int a = qAlpha(image.pixel(x, y));
            // Only the outermost ring of pixels must be fully clear, while pixels further in may
            // be soft.
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                QVERIFY2(a == 0, qPrintable(u"border pixel %1,%2 is not clear"_s.arg(x).arg(y)));
            }
            // Counts partly transparent pixels anywhere in the picture, rim or not.
            soft += a > 0 && a < 255;
        }
    }
    QCOMPARE(qAlpha(image.pixel(w / 2, h / 2)), 255);
    // A tenth of the picture must be soft: for 128×128 that is 1639 of 16384 pixels.
    QVERIFY2(soft * 10 >= qsizetype(w) * h, "the edge is not soft");
}

void TestAssets::copiedFile_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("output");
    // Rows come only from Copy entries, pairing each source under the assets folder with its
    // output under the launcher folder.
    for (const ManifestEntry& e : loadManifest().entries) {
        if (e.kind == ManifestEntry::Kind::Copy) {
            QTest::newRow(e.output.toUtf8().constData()) << e.source << e.output;
        }
    }
}

void TestAssets::copiedFile() {
    QFETCH(QString, source);
    QFETCH(QString, output);

    // An empty source fails with its own message. A missing output reads as empty, so it fails the
    // byte comparison.
    const QByteArray expected = readAll(QDir(kAssetsDir).filePath(source));
    const QByteArray actual = readAll(QDir(kLauncherDir).filePath(output));
    QVERIFY2(!expected.isEmpty(), qPrintable(source + " is missing or empty"));
    QVERIFY2(actual == expected, qPrintable(output + " differs from its source"));

    // Skins announce their name in a header comment on the first line.
    if (output.endsWith(u".she"_s)) {
        const QString firstLine = QString::fromUtf8(expected.left(expected.indexOf('\n')));
        QVERIFY2(firstLine.startsWith(u"/* skin: "_s) && firstLine.trimmed().endsWith(u"*/"_s),
                 qPrintable(output + " lacks its '/* skin: name */' header"));
    }
}

void TestAssets::everyDrawingIsUsed() {
    QSet<QString> used;
    for (const ManifestEntry& e : loadManifest().entries) {
        // Render and Icon entries both count as using their source; Copy sources do not.
        if (e.kind != ManifestEntry::Kind::Copy) used.insert(e.source);
    }
    // The walk does not enter subfolders of svg, and only bare file names are compared with the
    // manifest sources.
    QDirIterator it(kAssetsDir + u"/svg"_s, {u"*.svg"_s}, QDir::Files);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        QVERIFY2(used.contains(name), qPrintable(name + " is not listed in manifest.txt"));
    }
}

QTEST_GUILESS_MAIN(TestAssets)
#include "test_assets.moc"
