/*
 * Keeps a tab bar at the top-left and one list of attached controls per tab. Adding a tab or
 * changing the current one runs showAttached, which hides other tabs' controls and shows the
 * current tab's. paintEvent frames the client area below the strip.
 */
#include "TabControl.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
constexpr int kStripHeight = 24;
}

TabControl::TabControl(QWidget* parent) : QWidget(parent), tabBar_(new QTabBar(this)) {
    tabBar_->setObjectName(u"TabStrip"_s);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(false);
    tabBar_->move(0, 0);
    connect(tabBar_, &QTabBar::currentChanged, this, &TabControl::showAttached);
}

int TabControl::addTab(const QString& caption) {
    const int index = tabBar_->addTab(caption);
    // There is one list per tab, so attach expects a tab number that addTab has returned.
    attached_.resize(tabBar_->count());
    tabBar_->setFixedHeight(kStripHeight);
    tabBar_->resize(tabBar_->sizeHint().width(), kStripHeight);
    // This call repeats after the resize. The tab bar can report its first tab as current before
    // attached_ has grown, and that earlier call then had nothing to show.
    showAttached(tabBar_->currentIndex());
    return index;
}

void TabControl::attach(int tab, QWidget* control) {
    attached_[tab].append(control);
    control->setVisible(tab == tabBar_->currentIndex());
}

int TabControl::currentTab() const {
    return tabBar_->currentIndex();
}

void TabControl::setCurrentTab(int tab) {
    tabBar_->setCurrentIndex(tab);
}

void TabControl::showAttached(int tab) {
    // Hide first, then show, so two tabs' controls never stand together.
    for (int i = 0; i < attached_.size(); ++i)
        if (i != tab)
            for (QWidget* control : attached_[i]) control->hide();
    // The tab bar reports -1 when no tab is current.
    if (tab >= 0 && tab < attached_.size())
        for (QWidget* control : attached_[tab]) control->show();
}

void TabControl::paintEvent(QPaintEvent*) {
    // The client area below the strip: framed by the skin where one is attached, otherwise a
    // soft frame of our own around the panes.
    QPainter painter(this);
    if (style()->inherits("QStyleSheetStyle")) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = rect().adjusted(0, kStripHeight - 1, 0, 0);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel insets put the one-pixel pen on whole pixels. The top starts at kStripHeight
    // - 1, as in the styled branch, so the strip overlaps the frame's top edge.
    const QRectF client = QRectF(rect()).adjusted(0.5, kStripHeight - 1.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(client, 4, 4);
    painter.fillPath(path, QColor(255, 255, 255, 60));
    painter.setPen(QColor(40, 90, 160, 150));
    painter.drawPath(path);
}

}  // namespace zarvok
