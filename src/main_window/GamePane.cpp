#include "GamePane.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "app/RedrawHold.h"
#include "platform/MessageBoxes.h"
#include "platform/browser/Browser.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Slider.h"

namespace zarvok {

namespace {
// One frame at 60 frames a second: about what the page needs to take a zoom step.
constexpr int kZoomRedrawHoldMs = 16;
// How often a message that waits for the pointer looks again, and for how long at most.
constexpr int kPointerLookMs = 200;
constexpr int kPointerWaitMs = 60000;

QString sizeText(qint64 bytes) {
    if (bytes >= (1LL << 30))
        return QString::number(double(bytes) / (1LL << 30), 'g', 3) + QStringLiteral(" GB");
    return QString::number(bytes >> 20) + QStringLiteral(" MB");
}
}  // namespace

GamePane::GamePane(const PaneControls& controls, MessageBoxes& messages, QUrl playPage,
                   QWidget* owner)
    : QObject(owner),
      c_(controls),
      messages_(messages),
      playPage_(std::move(playPage)),
      owner_(owner) {
    // A closed pane's slider is disabled, so its click catcher answers instead.
    c_.slider->setEnabled(false);
    QPointer<GamePane> self(this);
    c_.browser->onRestartedForMemory([self](qint64 limit) {
        if (self) self->restartedForMemory(limit);
    });
}

bool GamePane::isOpen() const {
    return !c_.browser->widget()->isHidden();
}

void GamePane::startLoading() {
    c_.browser->navigate(playPage_);
}

void GamePane::showHoverPicture() {
    c_.hoverPicture->show();
    c_.normalPicture->hide();
}

void GamePane::showNormalPicture() {
    c_.normalPicture->show();
    c_.hoverPicture->hide();
}

void GamePane::open() {
    c_.browser->widget()->show();
    c_.backdrop->setCovered(true);
    c_.slider->setEnabled(true);
}

void GamePane::close() {
    if (!isOpen()) {
        warn(paneText("玩家%1未开启！"));
        return;
    }
    // The page is left first, so that a page that asks before it is left is asked over the
    // pane; kept by the player, the pane stays open as it was.
    QPointer<GamePane> self(this);
    c_.browser->leavePage(playPage_, [self](bool left) {
        if (self && left) self->closeLeftPane();
    });
}

// The page is going (the game starts over in the background): the pane closes.
void GamePane::closeLeftPane() {
    if (!isOpen()) return;
    c_.browser->widget()->hide();
    c_.backdrop->setCovered(false);
    c_.slider->setValue(50);
    zoom();
    c_.slider->setEnabled(false);
}

void GamePane::refresh() {
    if (!isOpen()) {
        warn(paneText("玩家%1未开启，无法进行刷新！"));
        return;
    }
    startLoading();
}

void GamePane::resetZoom() {
    c_.slider->setValue(50);
    zoom();
}

void GamePane::zoom() {
    const double factor = c_.slider->value() / 50.0;
    // The page takes the step first; the slider's redraw waits a frame, and comes with the
    // page's new frame when that is ready by then.
    RedrawHold::hold(owner_->window(), kZoomRedrawHoldMs);
    QPointer<GamePane> self(this);
    c_.browser->setPageZoom(factor, [self](bool applied) {
        if (!self || applied) return;
        // The message box takes the pointer; a drag still under way would never see its
        // release and would then follow plain pointer moves.
        self->c_.slider->endDrag();
        // Answers to a burst of moves arrive together; the user answers one box for them.
        const QString text = self->paneText("玩家%1未开启或网络出现问题，无法进行缩放！");
        if (!self->messages_.isShowing(text)) self->warn(text);
    });
}

void GamePane::clickCatcherClicked() {
    warn(paneText("玩家%1未开启，无法进行缩放！"));
}

// Said once for restarts in a row: a box still open is not given again.
void GamePane::restartedForMemory(qint64 limit) {
    warnWhenPointerFree(
        paneText("玩家%1的游戏页面占用的内存超过了%2，为了不拖慢电脑，登陆器已重新打开该页面，"
                 "登录状态不受影响。")
            .arg(sizeText(limit)));
}

// A message box takes the pointer: one that opened in the middle of a drag (the slider, the
// window by its title row) would leave that drag without its release. A message that comes by
// itself waits until no button is held, a minute at most.
void GamePane::warnWhenPointerFree(const QString& text, int waitedMs) {
    if (QGuiApplication::mouseButtons() != Qt::NoButton && waitedMs < kPointerWaitMs) {
        QTimer::singleShot(kPointerLookMs, this, [this, text, waitedMs] {
            warnWhenPointerFree(text, waitedMs + kPointerLookMs);
        });
        return;
    }
    c_.slider->endDrag();
    if (!messages_.isShowing(text)) warn(text);
}

void GamePane::warn(const QString& text) const {
    messages_.show(owner_, MessageIcon::Warning, text);
}

QString GamePane::paneText(const char* pattern) const {
    return QString::fromUtf8(pattern).arg(c_.number);
}

}  // namespace zarvok
