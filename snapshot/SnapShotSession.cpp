/*
 * Runs one screenshot from picking to notice. The overlay's accepted signal leads to take, which
 * hides the overlay, saves the shot, copies it to the clipboard and shows a notice. Closing that
 * notice emits finished, while cancelled hides the overlay and emits finished directly. The
 * session owns the overlay it made without a parent and deletes it, along with any notice still
 * open.
 */
#include "SnapShotSession.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "SnapShotOverlay.h"

namespace zarvok::snapshot {

using namespace Qt::StringLiterals;

QDialog* makeNotice(const QString& text) {
    auto* notice = new QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    notice->setObjectName(u"Notice"_s);
    notice->setWindowTitle(u"Zarvok截图"_s);
    // The dialog deletes itself when closed, and the session's QPointer then turns null.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    auto* label = new QLabel(text, notice);
    label->setObjectName(u"NoticeText"_s);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(notice);
    QPushButton* ok = buttons->addButton(u"确定"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"NoticeOk"_s);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, notice, &QDialog::accept);
    auto* layout = new QVBoxLayout(notice);
    layout->addWidget(label);
    layout->addWidget(buttons);
    // The window keeps the size its label and button need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return notice;
}

SnapShotSession::SnapShotSession(const QImage& screen, const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), overlay_(new SnapShotOverlay(screen)) {
    connect(overlay_, &SnapShotOverlay::accepted, this, &SnapShotSession::take);
    connect(overlay_, &SnapShotOverlay::cancelled, this, [this] {
        overlay_->hide();
        emit finished();
    });
}

SnapShotSession::~SnapShotSession() {
    // notice_ is null once the notice has closed and deleted itself, so only a notice still open
    // is deleted here.
    delete notice_;
    delete overlay_;
}

void SnapShotSession::start(QScreen* screen) {
    if (screen) {
        overlay_->setScreen(screen);
        // Placed on the captured screen before going full screen, so it covers that screen.
        overlay_->setGeometry(screen->geometry());
    }
    overlay_->showFullScreen();
    overlay_->raise();
    overlay_->activateWindow();
}

void SnapShotSession::take(const QImage& shot) {
    overlay_->hide();
    // The local time names the file.
    saved_ = saveShot(shot, folder_, QDateTime::currentDateTime());
    // The shot goes to the clipboard whether or not the save worked; the notice text says which
    // happened.
    QGuiApplication::clipboard()->setImage(shot);
    notice_ = makeNotice((saved_.saved ? u"截图已保存到：\n%1\n并已复制到剪贴板。"_s
                                       : u"截图无法保存到：\n%1\n只复制到了剪贴板。"_s)
                             .arg(saved_.path));
    // finished fires however the dialog is closed, so the session always ends with it.
    connect(notice_, &QDialog::finished, this, &SnapShotSession::finished);
    notice_->show();
}

}  // namespace zarvok::snapshot
