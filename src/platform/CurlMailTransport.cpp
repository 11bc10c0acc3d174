#include "CurlMailTransport.h"

namespace zarvok {

MailResult CurlMailTransport::send(const MailSettings& settings, const MailMessage& message) {
    Q_UNUSED(settings);
    Q_UNUSED(message);
    return {false, QStringLiteral("邮件发送功能尚未就绪")};
}

}  // namespace zarvok
