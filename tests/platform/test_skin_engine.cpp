// Skins: style sheets applied to the whole program, their pictures found beside them.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/StyleSheetSkinEngine.h"

using namespace zarvok;

class TestSkinEngine : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { qApp->setStyleSheet(QString()); }

    void appliesSheetWithPicturesBesideTheSkin() {
        QTemporaryDir dir;
        QFile skin(dir.filePath(QStringLiteral("skin.she")));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        skin.write(
            "/* skin: test */\nQCheckBox::indicator { image: url(images/skin/check.png); }\n"
            "QPushButton { border-image: url(\"/abs/face.png\"); }\n");
        skin.close();
        StyleSheetSkinEngine engine;
        QCOMPARE(engine.SkinH_AttachEx(skin.fileName(), QString()), 0);
        const QString applied = qApp->styleSheet();
        QVERIFY2(applied.contains(QStringLiteral("url(\"%1/images/skin/check.png\")")
                                      .arg(QDir(dir.path()).absolutePath())),
                 qPrintable(applied));
        QVERIFY(applied.contains(QStringLiteral("url(\"/abs/face.png\")")));
    }

    void unreadableOrEmptySkinKeepsTheLook() {
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
        QTemporaryDir dir;
        QFile empty(dir.filePath(QStringLiteral("empty.she")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        StyleSheetSkinEngine engine;
        QCOMPARE(engine.SkinH_AttachEx(dir.filePath(QStringLiteral("missing.she")), QString()),
                 int(StyleSheetSkinEngine::Unreadable));
        QCOMPARE(engine.SkinH_AttachEx(empty.fileName(), QString()),
                 int(StyleSheetSkinEngine::Empty));
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QPushButton { color: red; }"));
    }
};

QTEST_MAIN(TestSkinEngine)
#include "test_skin_engine.moc"
