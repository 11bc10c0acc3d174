#include "Form4.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ClickLabel.h"
#include "FeedbackMail.h"
#include "Form5.h"
#include "app/FormRegistry.h"
#include "app/WindowLook.h"

namespace zarvok {

namespace {
// The feedback dialog as designed, in twips.
constexpr DialogDesign kForm4{"意见反馈", {0, 0, 5865, 2625}, "images/form4_background.jpg"};
constexpr TwipsRect kText1{960, 960, 4095, 270};
constexpr TwipsRect kText2{960, 1320, 4695, 615};
constexpr ClickAreaSpec kLabel1{"Label1", {3120, 2040, 975, 375}};   // 清空
constexpr ClickAreaSpec kLabel2{"Label2", {5400, 0, 495, 375}};      // "×"
constexpr ClickAreaSpec kLabel3{"Label3", {4440, 2040, 1095, 375}};  // 发送
// Left of the button faces, on the bare background.
constexpr TwipsRect kSendingNotice{960, 2085, 2040, 300};

constexpr const char* kInitialSubject = "意见反馈";
constexpr const char* kSending = "正在发送…";
constexpr const char* kNotConfigured = "邮件功能尚未配置，无法发送反馈。";
constexpr const char* kSendFailed = "邮件发送失败：%1。\n您填写的内容仍然保留，请稍后再试。";

}  // namespace

Form4::Form4(FormContext& context) : DialogFrame(context, kForm4) {
    const QFont font = yaheiFont(this->font(), 9.0);

    Text1 = new QLineEdit(QString::fromUtf8(kInitialSubject), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(kText1.toPixels());
    Text1->setFont(font);
    Text1->setFrame(false);  // the picture draws the field's border
    Text1->setTextMargins(2, 0, 2, 0);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(kText2.toPixels());
    Text2->setFont(font);
    Text2->setFrameShape(QFrame::NoFrame);
    Text2->setTabChangesFocus(true);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->document()->setDocumentMargin(2);

    Label1 = addClickArea(kLabel1);
    Label2 = addClickArea(kLabel2);
    Label3 = addClickArea(kLabel3);

    SendingNotice = new QLabel(QString::fromUtf8(kSending), this);
    SendingNotice->setObjectName(QStringLiteral("SendingNotice"));
    SendingNotice->setGeometry(kSendingNotice.toPixels());
    SendingNotice->setFont(font);
    SendingNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    SendingNotice->hide();

    setTabOrder(Text1, Text2);
    Text1->setFocus();

    connect(Label1, &ClickLabel::Click, this, &Form4::Label1_Click);
    connect(Label2, &ClickLabel::Click, this, &Form4::Label2_Click);
    connect(Label3, &ClickLabel::Click, this, &Form4::Label3_Click);
}

void Form4::Unload() {
    forms().unload<Form4>();
}

// 清空: the subject back to its first text, the body empty, the cursor into the body.
void Form4::Label1_Click() {
    if (sending_) return;  // what is being sent stays on screen until the answer
    Text1->setText(QString::fromUtf8(kInitialSubject));
    Text2->clear();
    Text2->setFocus();
}

// "×": the dialog goes, and with it what was typed. A send still running goes on; its
// answer finds no dialog and is dropped.
void Form4::Label2_Click() {
    Unload();
}

// 发送: hands the mail to the transport, which sends it on a worker thread; the dialog shows
// that it is sending until the answer comes back, and a second 发送 meanwhile does nothing.
void Form4::Label3_Click() {
    if (sending_) return;
    const MailSettings& account = context().config.mail;
    if (!account.isComplete()) {
        platform().messages.show(this, MessageIcon::Warning, QString::fromUtf8(kNotConfigured));
        return;
    }
    const MailMessage message{composeFeedbackMail(account, Text1->text(), Text2->toPlainText(),
                                                  QDateTime::currentDateTime())};
    SetSending(true);
    sendWatcher_ = new QFutureWatcher<MailResult>(this);
    // Connected through the dialog: once it is destroyed, the answer goes nowhere.
    connect(sendWatcher_, &QFutureWatcherBase::finished, this, &Form4::SendFinished);
    sendWatcher_->setFuture(platform().mail.send(account, message));
}

void Form4::SendFinished() {
    const MailResult result = sendWatcher_->result();
    sendWatcher_->deleteLater();
    sendWatcher_ = nullptr;
    SetSending(false);
    // Unloaded while the mail was on its way: the window is only waiting to be destroyed.
    if (!IsCurrent()) return;
    if (result.sent) {
        ShowNotice();
    } else {
        platform().messages.show(this, MessageIcon::Critical,
                                 QString::fromUtf8(kSendFailed).arg(result.error));
    }
}

void Form4::SetSending(bool sending) {
    sending_ = sending;
    SendingNotice->setVisible(sending);
    Text1->setReadOnly(sending);
    Text2->setReadOnly(sending);
    if (sending) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

bool Form4::IsCurrent() {
    return forms().exists<Form4>() && &forms().get<Form4>() == this;
}

// The notice replaces the dialog: creating it unloads this dialog; when it already exists
// (hidden), the dialog is unloaded here. Nothing of this window is used afterwards.
void Form4::ShowNotice() {
    const bool existed = forms().exists<Form5>();
    Form5& notice = forms().get<Form5>();
    if (existed) forms().unload<Form4>();
    notice.showModeless();
}

}  // namespace zarvok
