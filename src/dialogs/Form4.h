#pragma once

#include <QFutureWatcher>

#include "DialogFrame.h"
#include "platform/MailTransport.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zarvok {

class ClickLabel;

// The feedback dialog: a subject and a body that 发送 mails to the launcher's author.
class Form4 : public DialogFrame {
    Q_OBJECT
  public:
    explicit Form4(FormContext& context);

    bool isSending() const { return sending_; }

    QLineEdit* Text1;       // the subject
    QPlainTextEdit* Text2;  // the body
    ClickLabel* Label1;     // over 清空
    ClickLabel* Label2;     // over "×"
    ClickLabel* Label3;     // over 发送
    QLabel* SendingNotice;  // "正在发送…" while the mail is on its way

  protected:
    void Unload() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Label1_Click();
    void Label2_Click();
    void Label3_Click();
    void SendFinished();
    void SetSending(bool sending);
    bool IsCurrent();
    void ShowNotice();

    bool sending_ = false;
    QFutureWatcher<MailResult>* sendWatcher_ = nullptr;
};

}  // namespace zarvok
