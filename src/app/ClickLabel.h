#pragma once

#include <QLabel>

namespace zarvok {

// A label with a transparent background, laid over a button face drawn on a dialog's
// picture. Nothing of it is painted unless it has a caption.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent = nullptr);

  signals:
    // Any mouse button went down over the label.
    void MouseDown(Qt::MouseButton button);
    // The left button went down and came up again over the label.
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace zarvok
