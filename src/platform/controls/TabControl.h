#pragma once

#include <QList>
#include <QWidget>

class QTabBar;

namespace zarvok {

// A tab strip that shows the controls attached to the selected tab and hides the others.
// Attached controls are children of the tab control placed in its client coordinates.
class TabControl : public QWidget {
    Q_OBJECT
  public:
    explicit TabControl(QWidget* parent = nullptr);

    int addTab(const QString& caption);
    void attach(int tab, QWidget* control);
    int currentTab() const;
    void setCurrentTab(int tab);
    QTabBar* tabBar() const { return tabBar_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void showAttached(int tab);

    QTabBar* tabBar_;
    QList<QList<QWidget*>> attached_;
};

}  // namespace zarvok
