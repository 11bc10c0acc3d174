#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/MailTransport.h"

namespace zarvok {

// The feedback mail from the account's sender to its recipient, as it goes over the wire:
// RFC 5322 header lines, then the body as UTF-8 plain text in base64, every line ended by
// CR LF. The subject and the body are taken as typed, with these exceptions: line breaks in
// the subject become spaces (a subject never adds a header line) and any line break in the
// body becomes CR LF. A subject that is not plain printable ASCII, or too long for one
// header line, goes in RFC 2047 encoded words.
QByteArray composeFeedbackMail(const MailSettings& account, const QString& subject,
                               const QString& body, const QDateTime& date);

}  // namespace zarvok
