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

QDialog* makeNotice(const QString& text) {
    auto* notice = new QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setWindowTitle(QStringLiteral("Zarvok截图"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    auto* label = new QLabel(text, notice);
    label->setObjectName(QStringLiteral("NoticeText"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(notice);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("NoticeOk"));
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, notice, &QDialog::accept);
    auto* layout = new QVBoxLayout(notice);
    layout->addWidget(label);
    layout->addWidget(buttons);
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
    delete notice_;
    delete overlay_;
}

void SnapShotSession::start(QScreen* screen) {
    if (screen) {
        overlay_->setScreen(screen);
        overlay_->setGeometry(screen->geometry());
    }
    overlay_->showFullScreen();
    overlay_->raise();
    overlay_->activateWindow();
}

void SnapShotSession::take(const QImage& shot) {
    overlay_->hide();
    saved_ = saveShot(shot, folder_, QDateTime::currentDateTime());
    QGuiApplication::clipboard()->setImage(shot);
    notice_ = makeNotice((saved_.saved ? QStringLiteral("截图已保存到：\n%1\n并已复制到剪贴板。")
                                       : QStringLiteral("截图无法保存到：\n%1\n只复制到了剪贴板。"))
                             .arg(saved_.path));
    connect(notice_, &QDialog::finished, this, &SnapShotSession::finished);
    notice_->show();
}

}  // namespace zarvok::snapshot
