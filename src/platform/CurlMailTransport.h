#pragma once

#include "MailTransport.h"

namespace zarvok {

// SMTP through libcurl.
class CurlMailTransport : public MailTransport {
  public:
    MailResult send(const MailSettings& settings, const MailMessage& message) override;
};

}  // namespace zarvok
