#pragma once

#include <QThreadPool>
#include <atomic>

#include "MailTransport.h"

namespace zarvok {

// SMTP through libcurl: STARTTLS whenever the server offers it, AUTH with the account,
// bounded time-outs. Nothing is logged.
class CurlMailTransport : public MailTransport {
  public:
    CurlMailTransport();
    // Running sends are aborted and queued ones end unsent; all of them are waited for.
    ~CurlMailTransport() override;

    // Runs the send on one of the transport's own worker threads.
    QFuture<MailResult> send(const MailSettings& settings, const MailMessage& message) override;

    static constexpr long kConnectTimeoutSeconds = 10;
    static constexpr long kTotalTimeoutSeconds = 30;
    // Sends that run at once; further ones wait in the queue.
    static constexpr int kParallelSends = 2;

  private:
    // On a worker thread; blocks until the send has ended.
    MailResult sendNow(const MailSettings& settings, const MailMessage& message);

    std::atomic<bool> closing_{false};  // read by the sends' progress checks
    QThreadPool workers_;
};

}  // namespace zarvok
