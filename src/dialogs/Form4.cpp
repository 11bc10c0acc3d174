#include "Form4.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "FeedbackMail.h"
#include "Form5.h"
#include "app/ClickLabel.h"
#include "app/FormRegistry.h"
#include "app/LayoutBuilder.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// The feedback dialog as designed, in twips.
constexpr DialogDesign kForm4{"意见反馈", {0, 0, 5865, 2625}, "images/form4_background.jpg"};

const QString kInitialSubject = u"意见反馈"_s;
const QString kSending = u"正在发送…"_s;
const QString kNotConfigured = u"邮件功能尚未配置，无法发送反馈。"_s;
const QString kSendFailed = u"邮件发送失败：%1。\n您填写的内容仍然保留，请稍后再试。"_s;

const ControlTable& form4Layout() {
    using Kind = ControlKind;
    // clang-format off
    static const ControlTable layout = {
        {.name = u"Label1"_s, .kind = Kind::ClickArea, .place = twips(3120, 2040, 975, 375)},   // 清空
        {.name = u"Label2"_s, .kind = Kind::ClickArea, .place = twips(5400, 0, 495, 375)},      // "×"
        {.name = u"Label3"_s, .kind = Kind::ClickArea, .place = twips(4440, 2040, 1095, 375)},  // 发送
        // Left of the button faces, on the bare background.
        {.name = u"SendingNotice"_s, .kind = Kind::Label, .place = twips(960, 2085, 2040, 300), .caption = kSending, .visible = false},
        {.name = u"Text1"_s, .kind = Kind::TextBox, .place = twips(960, 960, 4095, 270), .caption = kInitialSubject, .tabIndex = 0},
        {.name = u"Text2"_s, .kind = Kind::TextArea, .place = twips(960, 1320, 4695, 615), .tabIndex = 1},
    };
    // clang-format on
    return layout;
}

}  // namespace

Form4::Form4(FormContext& context) : DialogFrame(context, kForm4) {
    LayoutBuilder layout(this, context, ControlFont::Yahei9);
    layout.build(form4Layout());
    Text1 = layout.get<QLineEdit>(u"Text1"_s);
    Text2 = layout.get<QPlainTextEdit>(u"Text2"_s);
    Label1 = layout.get<ClickLabel>(u"Label1"_s);
    Label2 = layout.get<ClickLabel>(u"Label2"_s);
    Label3 = layout.get<ClickLabel>(u"Label3"_s);
    SendingNotice = layout.get<QLabel>(u"SendingNotice"_s);

    // The picture draws the fields' borders.
    Text1->setFrame(false);
    Text1->setTextMargins(2, 0, 2, 0);
    Text2->setFrameShape(QFrame::NoFrame);
    Text2->setTabChangesFocus(true);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->document()->setDocumentMargin(2);
    SendingNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    Text1->setText(kInitialSubject);
    Text2->clear();
    Text2->setFocus();
}

// "×": the dialog goes, and with it what was typed. Not while a send runs: the mail may still
// leave, so the dialog stays until the answer shows, the notice or the failure with the text
// kept.
void Form4::Label2_Click() {
    if (sending_) return;
    Unload();
}

// A close request from the window manager is the "×" too.
void Form4::closeEvent(QCloseEvent* event) {
    if (sending_) {
        event->ignore();
        return;
    }
    DialogFrame::closeEvent(event);
}

// 发送: hands the mail to the transport, which sends it on a worker thread; the dialog shows
// that it is sending until the answer comes back, and a second 发送 meanwhile does nothing.
void Form4::Label3_Click() {
    if (sending_) return;
    const MailSettings& account = context().config.mail;
    if (!account.isComplete()) {
        platform().messages.show(this, MessageIcon::Warning, kNotConfigured);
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
        platform().messages.show(this, MessageIcon::Critical, kSendFailed.arg(result.error));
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
// (hidden), the dialog is unloaded here. Only its band is read afterwards.
void Form4::ShowNotice() {
    const bool existed = forms().exists<Form5>();
    Form5& notice = forms().get<Form5>();
    // Over a main window kept on top, as this dialog was (an unloaded window is destroyed
    // later, so its band still reads).
    notice.followBandOf(*this);
    if (existed) forms().unload<Form4>();
    notice.showModeless();
}

}  // namespace zarvok
