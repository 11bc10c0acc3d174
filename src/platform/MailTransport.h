#pragma once

#include <QString>

namespace zarvok {

struct MailSettings {
    QString server;
    int port = 25;
    QString sender;
    QString userName;
    QString password;
    QString recipient;

    bool isComplete() const {
        return !server.isEmpty() && !sender.isEmpty() && !userName.isEmpty() &&
               !password.isEmpty() && !recipient.isEmpty();
    }
};

struct MailMessage {
    QString subject;
    QString body;
};

struct MailResult {
    bool sent = false;
    QString error;  // plain words for the user when not sent
};

class MailTransport {
  public:
    virtual ~MailTransport() = default;
    // Sends one plain-text message and returns when the server has accepted or refused it.
    // Blocking and safe to call from a worker thread.
    virtual MailResult send(const MailSettings& settings, const MailMessage& message) = 0;
};

}  // namespace zarvok
