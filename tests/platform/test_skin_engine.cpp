// Skins: style sheets applied to the whole program, their pictures found beside them.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/StyleSheetSkinEngine.h"

using namespace Qt::StringLiterals;

using namespace zarvok;

class TestSkinEngine : public QObject {
    Q_OBJECT
  private slots:
    // Runs after each test function, so one test's sheet cannot reach the next test's checks.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void appliesSheetWithPicturesBesideTheSkin() {
        QTemporaryDir dir;
        QFile skin(dir.filePath(u"skin.she"_s));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        // One relative url and one absolute url, so both ways of naming a picture are checked.
        skin.write(
            "/* skin: test */\nQCheckBox::indicator { image: url(images/skin/check.png); }\n"
            "QPushButton { border-image: url(\"/abs/face.png\"); }\n");
        skin.close();
        StyleSheetSkinEngine engine;
        // 0 means the skin was attached.
        QCOMPARE(engine.SkinH_AttachEx(skin.fileName(), QString()), 0);
        const QString applied = qApp->styleSheet();
        // The relative url comes back quoted and anchored at the skin's own folder.
        QVERIFY2(applied.contains(
                     u"url(\"%1/images/skin/check.png\")"_s.arg(QDir(dir.path()).absolutePath())),
                 qPrintable(applied));
        // The absolute url is left as it was.
        QVERIFY(applied.contains(u"url(\"/abs/face.png\")"_s));
    }

    void unreadableOrEmptySkinKeepsTheLook() {
        // A known sheet set beforehand lets the last check prove that neither failed attach
        // touched it.
        qApp->setStyleSheet(u"QPushButton { color: red; }"_s);
        QTemporaryDir dir;
        QFile empty(dir.filePath(u"empty.she"_s));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        StyleSheetSkinEngine engine;
        // A missing file and a zero-byte file give different codes, Unreadable and Empty.
        QCOMPARE(engine.SkinH_AttachEx(dir.filePath(u"missing.she"_s), QString()),
                 int(StyleSheetSkinEngine::Unreadable));
        QCOMPARE(engine.SkinH_AttachEx(empty.fileName(), QString()),
                 int(StyleSheetSkinEngine::Empty));
        QCOMPARE(qApp->styleSheet(), u"QPushButton { color: red; }"_s);
    }
};

QTEST_MAIN(TestSkinEngine)
#include "test_skin_engine.moc"
