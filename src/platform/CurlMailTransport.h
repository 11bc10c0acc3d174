#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <atomic>

#include "MailTransport.h"

namespace zarvok {

// SMTP through libcurl: STARTTLS whenever the server offers it, AUTH with the account,
// bounded time-outs. Nothing is logged.
class CurlMailTransport : public MailTransport {
  public:
    CurlMailTransport();
    // Sends still running on worker threads are aborted, and waited for, so that none of
    // them outlives the transport.
    ~CurlMailTransport() override;

    MailResult send(const MailSettings& settings, const MailMessage& message) override;

    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 30;

  private:
    std::atomic<bool> closing_{false};  // read by the sends' progress checks
    QMutex mutex_;
    QWaitCondition idle_;
    int running_ = 0;
};

}  // namespace zarvok
