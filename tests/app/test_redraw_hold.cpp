// Holding a window's redraws: what is asked for meanwhile is drawn once, at the hold's end.
#include <QtTest>

#include "app/RedrawHold.h"

using namespace zarvok;

namespace {
class CountedWidget : public QWidget {
  public:
    using QWidget::QWidget;
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};
}  // namespace

class TestRedrawHold : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        window_->resize(200, 100);
        control_ = new CountedWidget(window_.get());
        control_->setGeometry(10, 10, 50, 20);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_VERIFY(control_->paints > 0);
        QTest::qWait(50);
        control_->paints = 0;
    }
    void cleanup() { window_.reset(); }

    void redrawsAskedDuringAHoldComeOnceAtItsEnd() {
        QElapsedTimer since;
        since.start();
        RedrawHold::hold(window_.get(), 400);
        control_->update();
        QTest::qWait(20);
        control_->update();
        // A second hold while one runs does not make it longer.
        RedrawHold::hold(window_.get(), 400);
        QTest::qWait(100);
        if (since.elapsed() < 350) QCOMPARE(control_->paints, 0);
        QTRY_COMPARE_WITH_TIMEOUT(control_->paints, 1, 2000);
        QVERIFY(since.elapsed() >= 400);
        QTest::qWait(50);
        QCOMPARE(control_->paints, 1);
    }

    void afterAHoldRedrawsComeAtOnce() {
        RedrawHold::hold(window_.get(), 30);
        QTest::qWait(100);
        QCOMPARE(control_->paints, 0);  // nothing was asked for: nothing is drawn
        control_->update();
        QTRY_COMPARE_WITH_TIMEOUT(control_->paints, 1, 200);
    }

  private:
    std::unique_ptr<QWidget> window_;
    CountedWidget* control_ = nullptr;
};

QTEST_MAIN(TestRedrawHold)
#include "test_redraw_hold.moc"
