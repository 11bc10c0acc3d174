#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace zarvok {

// The feedback mail account, read from launcher.ini ([mail]) and ZARVOK_MAIL_PASSWORD.
// The password is only ever handed to the mail server: never logged, shown or stored.
struct MailSettings {
    QString server;
    int port = 25;
    QString sender;    // the From address; also the envelope sender
    QString userName;  // the account's login
    QString password;
    QString recipient;  // the To address; also the only envelope recipient

    bool isComplete() const {
        return !server.isEmpty() && !sender.isEmpty() && !userName.isEmpty() &&
               !password.isEmpty() && !recipient.isEmpty();
    }
};

// One message as it goes over the wire.
struct MailMessage {
    // Header lines, an empty line and the body, every line ended by CR LF; ASCII only.
    QByteArray content;
};

struct MailResult {
    bool sent = false;  // the server accepted the message
    QString error;      // when not sent: the reason in plain words, without a full stop
};

class MailTransport {
  public:
    // Sends still queued or running when the transport goes end as cancelled before it is
    // gone, so that no send outlives it.
    virtual ~MailTransport() = default;
    // Starts sending the message from settings.sender to settings.recipient through
    // settings.server, logging in with the account, and returns at once. The future ends
    // when the server has accepted or refused the message or a time-out has passed.
    virtual QFuture<MailResult> send(const MailSettings& settings, const MailMessage& message) = 0;
};

}  // namespace zarvok
