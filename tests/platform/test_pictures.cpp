// Picture files: read by the reader their suffix names, and still read when the content does
// not match the suffix.
#include <link.h>
#include <QGuiApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Pictures.h"

using namespace Qt::StringLiterals;

using namespace zarvok;

namespace {

int countLoaded(dl_phdr_info* info, size_t, void* count) {
    if (QByteArray(info->dlpi_name).contains("/imageformats/")) ++*static_cast<int*>(count);
    return 0;
}

// Image plug-ins loaded into this process so far.
int loadedImagePlugins() {
    int count = 0;
    dl_iterate_phdr(countLoaded, &count);
    return count;
}

// A small PNG written without Qt's writer, which could load plug-ins of its own.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAADCAYAAAC56t6BAAAAEUlEQVR4nGP4z8DwH4QZMBgAoXkL9U3EmgcAAAAASUVORK"
    "5CYII=");

// The same picture drawn at twice the size.
const QByteArray kPngTwice = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAGCAYAAADkOT91AAAAEklEQVR4nGP4z8DwHxkz0EIAAIddL9GiGGwvAAAAAElFTk"
    "SuQmCC");

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    return file.fileName();
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT
  private slots:
    // First: later cases may load plug-ins on purpose.
    void aPngLoadsNoImagePlugin() {
        QTemporaryDir dir;
        const QImage image = readImage(writeFile(dir, u"picture.png"_s, kPng));
        QCOMPARE(image.size(), QSize(2, 3));
        QCOMPARE(loadedImagePlugins(), 0);
    }

    void readsWhatTheFileHolds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << u"a.png"_s << kPng << QSize(2, 3);
        QTest::newRow("suffix in capitals") << u"b.PNG"_s << kPng << QSize(2, 3);
        QTest::newRow("png named jpg") << u"c.jpg"_s << kPng << QSize(2, 3);
        QTest::newRow("no suffix") << u"d"_s << kPng << QSize(2, 3);
        QTest::newRow("not a picture") << u"e.png"_s << QByteArray("text") << QSize();
    }
    void readsWhatTheFileHolds() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QImage image = readImage(writeFile(dir, name, content));
        QCOMPARE(image.isNull() ? QSize() : image.size(), size);
    }

    // On a high-density screen the 2x drawing is read when it is twice the size, whatever
    // the suffix says the content is.
    void theTwiceSizeDrawingIsFoundByItsSize_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("png") << u"png"_s;
        QTest::newRow("png content named jpg") << u"jpg"_s;
    }
    void theTwiceSizeDrawingIsFoundByItsSize() {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString file = writeFile(dir, u"p."_s + suffix, kPng);
        const QString twice = writeFile(dir, u"p@2x."_s + suffix, kPngTwice);
        QCOMPARE(pictureFileFor(file, 2.0), twice);
        QCOMPARE(pictureFileFor(file, 1.0), file);
        QCOMPARE(readPicture(file, 2.0).deviceIndependentSize(), QSizeF(2, 3));
    }

    void aMissingFileReadsAsNull() {
        QTemporaryDir dir;
        QVERIFY(readImage(dir.filePath(u"missing.png"_s)).isNull());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
