#include "StuckPageNotice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// The look of the launcher's own pages: a white notice with a blue edge and title.
const QString kLook =
    uR"(
#StuckPageNoticePanel { background: #ffffff; border: 1px solid #9cc3ea; border-radius: 6px; }
#StuckPageNoticePanel QLabel { color: #1f2d3d; font-size: 15px; background: transparent; }
#StuckPageNoticePanel QLabel#StuckPageNoticeTitle { color: #1c64b8; font-size: 20px; }
)"_s;

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(120);
    return b;
}

}  // namespace

StuckPageNotice::StuckPageNotice(QWidget* view, std::function<void()> reopen) : QWidget(view) {
    setObjectName(u"StuckPageNotice"_s);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    auto* panel = new QWidget(this);
    panel->setObjectName(u"StuckPageNoticePanel"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(kLook);
    auto* title = new QLabel(u"游戏页面没有响应"_s, panel);
    title->setObjectName(u"StuckPageNoticeTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    said_ = new QLabel(panel);
    said_->setAlignment(Qt::AlignCenter);
    auto* wait = button(u"等待"_s, panel);
    auto* again = button(u"重新打开游戏"_s, panel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(wait);
    buttons->addSpacing(16);
    buttons->addWidget(again);
    buttons->addStretch();
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(36, 28, 36, 28);
    inside->setSpacing(14);
    inside->addWidget(title);
    inside->addWidget(said_);
    inside->addLayout(buttons);
    auto* around = new QVBoxLayout(this);
    around->addStretch();
    around->addWidget(panel, 0, Qt::AlignHCenter);
    around->addStretch();

    connect(wait, &QPushButton::clicked, this, [this] {
        hide();
        sayAfterMs_ += kWaitMoreMs;
    });
    connect(again, &QPushButton::clicked, this, [this, reopen = std::move(reopen)] {
        tell(0);
        reopen();
    });
    view->installEventFilter(this);
    cover();
    hide();
}

// Said once the page has not answered for a while, with how long so far; after 等待 only
// once it still has not answered a while later.
void StuckPageNotice::tell(qint64 silentMs) {
    if (silentMs <= 0) {
        sayAfterMs_ = kSaidAfterMs;
        hide();
        return;
    }
    if (silentMs < sayAfterMs_) return;
    said_->setText(
        u"游戏页面已有 %1 秒没有响应，可能正忙，也可能已卡住。\n"
        u"可以等待它恢复，也可以重新打开游戏，登录状态不受影响。"_s.arg(silentMs / 1000));
    if (isHidden()) {
        cover();
        show();
    }
}

bool StuckPageNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        cover();
    return QWidget::eventFilter(watched, event);
}

// The page beneath takes no press while the notice lies over it.
void StuckPageNotice::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// The stuck page stays in sight, dimmed.
void StuckPageNotice::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(31, 45, 61, 110));
}

void StuckPageNotice::cover() {
    setGeometry(parentWidget()->rect());
    raise();
}

}  // namespace zarvok
