#include "PageDialogLayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

// As wide as the launcher's own dialogs; a long message wraps, and scrolls past this height.
constexpr int kBoxWidth = 390;
constexpr int kStripHeight = 25;
constexpr int kLongestShown = 1200;
// About the button faces of the launcher's dialogs.
constexpr int kButtonWidth = 75;

// The box's own drawing: the launcher's dialogs' blue title strip over a pale body.
class QuestionBox : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient body(0, kStripHeight, 0, height());
        body.setColorAt(0, QColor(0xf7, 0xfb, 0xff));
        body.setColorAt(1, QColor(0xe2, 0xee, 0xfb));
        painter.fillRect(rect(), body);
        QLinearGradient strip(0, 0, 0, kStripHeight);
        strip.setColorAt(0, QColor(0x6d, 0xb6, 0xf5));
        strip.setColorAt(0.5, QColor(0x3a, 0x8e, 0xe0));
        strip.setColorAt(1, QColor(0x1f, 0x6c, 0xc4));
        painter.fillRect(QRect(0, 0, width(), kStripHeight), strip);
        painter.setPen(QColor(0x1b, 0x5a, 0xa6));
        painter.drawLine(0, kStripHeight - 1, width(), kStripHeight - 1);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

struct Words {
    QString caption, accept, reject;
};

Words wordsFor(const PageQuestion& question) {
    switch (question.kind) {
        case PageQuestion::Kind::Alert:
            return {u"游戏页面提示"_s, u"确定"_s, {}};
        case PageQuestion::Kind::Confirm:
        case PageQuestion::Kind::Prompt:
            return {u"游戏页面询问"_s, u"确定"_s, u"取消"_s};
        case PageQuestion::Kind::Leave:
            return {u"离开游戏页面"_s, u"离开"_s, u"留下"_s};
        case PageQuestion::Kind::OtherProgram:
            return {u"打开其他程序"_s, u"打开"_s, u"不打开"_s};
    }
    return {};
}

QString shown(const QString& text) {
    return text.size() > kLongestShown ? text.left(kLongestShown) + u"…"_s : text;
}

QString messageFor(const PageQuestion& question) {
    switch (question.kind) {
        case PageQuestion::Kind::Leave:
            return u"游戏页面请求留下：离开后，页面中尚未保存的内容可能会丢失。\n确定要离开此页面吗？"_s;
        case PageQuestion::Kind::OtherProgram: {
            const QString scheme = QUrl(question.text).scheme();
            const QString program =
                question.value.isEmpty() ? u"未知（系统没有为这类链接指定程序）"_s : question.value;
            return u"游戏页面要用其他程序打开以下链接：\n%1\n\n链接类型：%2\n将要打开的程序：%3\n\n"
                   u"不认识的链接请不要打开。"_s.arg(shown(question.text), scheme + u":"_s,
                                                     program);
        }
        default:
            return shown(question.text);
    }
}

}  // namespace

PageDialogLayer::PageDialogLayer(QWidget* view) : QWidget(view) {
    setObjectName(u"PageDialogLayer"_s);
    setAttribute(Qt::WA_NoMousePropagation);
    box_ = new QuestionBox(this);
    box_->setObjectName(u"PageDialog"_s);
    box_->setFixedWidth(kBoxWidth);
    caption_ = new QLabel(box_);
    caption_->setObjectName(u"PageDialogCaption"_s);
    caption_->setStyleSheet(
        u"background: transparent; border: none; color: #0c3f86; font-weight: bold;"_s);
    message_ = new QLabel(box_);
    message_->setObjectName(u"PageDialogMessage"_s);
    message_->setTextFormat(Qt::PlainText);  // a page's message is never markup to us
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setStyleSheet(u"background: transparent; border: none; color: #1f2d3d;"_s);
    input_ = new QLineEdit(box_);
    input_->setObjectName(u"PageDialogInput"_s);
    stop_ = new QCheckBox(u"不再显示此页面的对话框（直到页面重新载入）"_s, box_);
    stop_->setObjectName(u"PageDialogStop"_s);
    accept_ = new QPushButton(box_);
    accept_->setObjectName(u"PageDialogAccept"_s);
    reject_ = new QPushButton(box_);
    reject_->setObjectName(u"PageDialogReject"_s);
    accept_->setMinimumWidth(kButtonWidth);
    reject_->setMinimumWidth(kButtonWidth);
    connect(accept_, &QPushButton::clicked, this, [this] { answer(true); });
    connect(reject_, &QPushButton::clicked, this, [this] { answer(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept_);
    buttons->addWidget(reject_);
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(12, 4, 12, 12);
    column->setSpacing(10);
    caption_->setFixedHeight(kStripHeight - 6);
    column->addWidget(caption_);
    column->addWidget(message_);
    column->addWidget(input_);
    column->addWidget(stop_);
    column->addLayout(buttons);

    view->installEventFilter(this);
    hide();
}

// Questions still open when the view goes are answered, so no page waits on a view that is
// gone.
PageDialogLayer::~PageDialogLayer() {
    dismissAll();
}

void PageDialogLayer::ask(PageQuestion question) {
    // Nobody sees the page: the launcher's own close or refresh asked, and it is left.
    if (question.kind == PageQuestion::Kind::Leave && !isOnScreen()) {
        question.answer(true, {}, false);
        return;
    }
    questions_.push_back(std::move(question));
    if (questions_.size() == 1) showFirst();
}

// A pane's view stays shown behind the artwork of a closed pane (the page keeps running); it
// takes input only while the player sees it.
bool PageDialogLayer::isOnScreen() const {
    return parentWidget()->isVisible() && parentWidget()->isEnabled();
}

void PageDialogLayer::dismissAll() {
    std::deque<PageQuestion> open = std::exchange(questions_, {});
    hide();
    for (PageQuestion& question : open)
        question.answer(question.kind == PageQuestion::Kind::Alert, {}, false);
}

void PageDialogLayer::showFirst() {
    if (questions_.empty()) {
        // The game on screen takes the keyboard back.
        const bool hadFocus = isAncestorOf(QApplication::focusWidget());
        hide();
        if (hadFocus && isOnScreen()) parentWidget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const PageQuestion& question = questions_.front();
    const Words words = wordsFor(question);
    caption_->setText(words.caption);
    message_->setText(messageFor(question));
    input_->setVisible(question.kind == PageQuestion::Kind::Prompt);
    input_->setText(question.value);
    stop_->setChecked(false);
    stop_->setVisible(question.offerToStop);
    accept_->setText(words.accept);
    reject_->setText(words.reject);
    reject_->setVisible(!words.reject.isEmpty());
    place();
    show();
    raise();
    // The page takes the focus when its pane comes into sight; the question takes it from it.
    if (QWidget* page = parentWidget()->focusProxy()) page->installEventFilter(this);
    takeFocus();
}

// Another program opens only on the player's clear choice: the safe button has the focus.
void PageDialogLayer::takeFocus() {
    if (questions_.empty() || !isOnScreen()) return;
    const PageQuestion::Kind kind = questions_.front().kind;
    QWidget* focus = accept_;
    if (kind == PageQuestion::Kind::Prompt) focus = input_;
    if (kind == PageQuestion::Kind::OtherProgram) focus = reject_;
    focus->setFocus(Qt::OtherFocusReason);
}

void PageDialogLayer::answer(bool accepted) {
    if (questions_.empty()) return;
    PageQuestion question = std::move(questions_.front());
    questions_.pop_front();
    const bool stop = stop_->isVisible() && stop_->isChecked();
    const QString typed = input_->text();
    showFirst();
    question.answer(accepted, typed, stop);
}

void PageDialogLayer::place() {
    setGeometry(parentWidget()->rect());
    box_->adjustSize();
    const QSize size(kBoxWidth, std::min(box_->sizeHint().height(), height()));
    box_->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 3), size));
}

bool PageDialogLayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == parentWidget()->focusProxy() && isVisible())
        QTimer::singleShot(0, this, [this] { takeFocus(); });
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize && isVisible()) place();
        // The page's own drawing comes as a new child of the view; the question stays above.
        if (event->type() == QEvent::ChildAdded && isVisible()) raise();
    }
    return QWidget::eventFilter(watched, event);
}

void PageDialogLayer::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 90));
}

// Tab goes round the box's own controls; the page beneath has no part in it.
bool PageDialogLayer::focusNextPrevChild(bool next) {
    QList<QWidget*> order;
    for (QWidget* control : std::initializer_list<QWidget*>{input_, stop_, accept_, reject_})
        if (control->isVisible()) order.append(control);
    if (order.isEmpty()) return false;
    const qsizetype at = order.indexOf(focusWidget());
    const qsizetype count = order.size();
    order[((at < 0 ? 0 : at) + (next ? 1 : count - 1)) % count]->setFocus(Qt::TabFocusReason);
    return true;
}

void PageDialogLayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QWidget* focus = focusWidget(); focus == reject_) {
            answer(false);
        } else {
            answer(true);
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        answer(questions_.empty() || questions_.front().kind == PageQuestion::Kind::Alert);
        return;
    }
    event->accept();  // no key reaches the page beneath
}

}  // namespace zarvok
