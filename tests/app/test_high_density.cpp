// On a high-density screen (run at QT_SCALE_FACTOR 2 and 1.5) every picture of every window
// is its 2x drawing, shown at the size of its 1x picture.
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "../settings/SettingsFixture.h"
#include "TestLauncher.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "dialogs/Form5.h"
#include "floating/Form7.h"
#include "main_window/Form1.h"
#include "platform/Pictures.h"
#include "platform/controls/ImageControl.h"
#include "settings/Form6.h"

using namespace zarvok;
using namespace zarvok::test;
using namespace Qt::StringLiterals;

namespace {

// What a picture read from `source` must be: the 2x drawing, pixel for pixel, with a device
// pixel ratio of 2. Empty when it is.
QString wrongPicture(const QString& what, const QPixmap& picture, const QString& source) {
    if (picture.isNull()) return what + u": no picture"_s;
    if (picture.devicePixelRatio() != 2.0)
        return what + u": device pixel ratio %1"_s.arg(picture.devicePixelRatio());
    if (source.isEmpty()) return {};  // a picture copied from another control
    if (!source.contains(u"@2x."_s)) return what + u": read from "_s + source;
    const QImage drawn(source);
    if (picture.toImage().convertToFormat(drawn.format()) != drawn)
        return what + u": not the picture of "_s + source;
    return {};
}

QStringList wrongPictures(const PictureWindow& window) {
    QStringList wrong;
    const QString name = window.metaObject()->className();
    const QString background = wrongPicture(name, window.picture(), window.pictureSource());
    if (!background.isEmpty()) wrong.append(background);
    for (const ImageControl* control : window.findChildren<ImageControl*>()) {
        if (control->picture().isNull() && control->pictureSource().isEmpty()) continue;
        const QString problem = wrongPicture(name + u'.' + control->objectName(),
                                             control->picture(), control->pictureSource());
        if (!problem.isEmpty()) wrong.append(problem);
    }
    return wrong;
}

}  // namespace

class TestHighDensity : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(qApp->devicePixelRatio() > 1.0, "run with QT_SCALE_FACTOR above 1");
    }

    void everyWindowShowsTwiceSizeDrawings() {
        TestLauncher t;
        FormRegistry& forms = t.forms();
        const QList<const PictureWindow*> windows{
            &forms.get<Form1>(), &forms.get<Form2>(), &forms.get<Form3>(), &forms.get<Form4>(),
            &forms.get<Form5>(), &forms.get<Form6>(), &forms.get<Form7>()};
        QStringList wrong;
        for (const PictureWindow* window : windows) wrong += wrongPictures(*window);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Sizes are those of the 1x pictures: the layout is the same at every scale.
    void picturesKeepTheirOneTimesSize() {
        TestLauncher t;
        Form1& main = t.forms().get<Form1>();
        const auto* crown = main.findChild<ImageControl*>(u"aicAlphaImage5"_s);
        QCOMPARE(crown->picture().deviceIndependentSize(), QSizeF(18, 20));
        QCOMPARE(main.picture().deviceIndependentSize(), QSizeF(1174, 660));

        Form7& floating = t.forms().get<Form7>();
        QCOMPARE(floating.size(), QSize(100, 100));
        // The shape is in the window's own pixels and follows the picture: the middle belongs
        // to the window, the transparent corner does not.
        QVERIFY(QRect(0, 0, 100, 100).contains(floating.mask().boundingRect()));
        QVERIFY(floating.mask().contains(QPoint(50, 50)));
        QVERIFY(!floating.mask().contains(QPoint(0, 0)));
    }

    // A background chosen in the settings panel, and the looks the panel copies from one
    // picture to another, are 2x drawings too.
    void changedPicturesStayTwiceSize() {
        SettingsFixture f;
        f.option(u"天空"_s)->setChecked(true);
        f.apply();
        QCOMPARE(f.main.picture().devicePixelRatio(), 2.0);
        QCOMPARE(f.panel.picture().devicePixelRatio(), 2.0);
        QCOMPARE(f.main.picture().toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(f.file(u"背景图片/天空@2x.jpg"_s)).convertToFormat(QImage::Format_RGB32));

        QStringList wrong = wrongPictures(f.main) + wrongPictures(f.panel);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // A picture read ahead for one density and then drawn at another is the drawing of the
    // density it is drawn at, as one read when first drawn is.
    void pictureReadAheadFollowsTheDensityItIsDrawnAt_data() {
        QTest::addColumn<qreal>("readFor");
        QTest::addColumn<qreal>("drawnAt");
        QTest::newRow("same density") << 2.0 << 2.0;
        QTest::newRow("read for 1x, drawn at 2x") << 1.0 << 2.0;
        QTest::newRow("read for 2x, drawn at 1x") << 2.0 << 1.0;
        QTest::newRow("same ordinary density") << 1.0 << 1.0;
    }
    void pictureReadAheadFollowsTheDensityItIsDrawnAt() {
        QFETCH(qreal, readFor);
        QFETCH(qreal, drawnAt);
        const QString file = QStringLiteral(ZARVOK_LAUNCHER_DIR "/images/form1_background.jpg");
        ScreenPicture ahead;
        ahead.setFile(file);
        ahead.readAhead(readFor);
        ScreenPicture whenDrawn;
        whenDrawn.setFile(file);
        const QPixmap picture = ahead.forScreen(drawnAt);
        const QPixmap expected = whenDrawn.forScreen(drawnAt);
        QCOMPARE(ahead.source(), whenDrawn.source());
        QCOMPARE(picture.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(picture.toImage(), expected.toImage());
    }
};

QTEST_MAIN(TestHighDensity)
#include "test_high_density.moc"
