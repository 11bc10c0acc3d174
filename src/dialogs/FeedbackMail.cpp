#include "FeedbackMail.h"

#include <QUuid>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kMaxLine = 78;  // header and body lines, without the CR LF
// UTF-8 bytes per encoded word: 42 bytes are 56 base64 characters, so that
// "Subject: =?UTF-8?B?...?=" stays within kMaxLine.
constexpr qsizetype kWordBytes = 42;
constexpr qsizetype kBodyLine = 76;  // base64 characters per body line

bool breaksLine(char32_t c) {
    return c == u'\r' || c == u'\n' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// One header value on one line: line breaks and other control characters become spaces;
// a CR LF pair becomes one space.
QString singleLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') continue;
        const bool control = c.category() == QChar::Other_Control;
        out.append(control || breaksLine(c.unicode()) ? QChar(u' ') : c);
    }
    return out;
}

bool isPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// "=?UTF-8?B?...?=" words, split between characters, each on its own folded line.
QByteArray encodedWords(const QString& text) {
    QByteArray out;
    QByteArray word;
    auto flush = [&] {
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        // One code point, both halves of a surrogate pair together.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        if (word.size() + bytes.size() > kWordBytes) flush();
        word += bytes;
        i += n;
    }
    if (!word.isEmpty() || out.isEmpty()) flush();
    return out;
}

QByteArray subjectLine(const QString& subject) {
    const QString value = singleLine(subject);
    const QByteArray name = "Subject: ";
    const bool plain =
        isPlainAscii(value) && !value.contains(u"=?"_s) && name.size() + value.size() <= kMaxLine;
    return name + (plain ? value.toLatin1() : encodedWords(value));
}

// Addresses come from the deployment settings; they are written as they are, minus anything
// that could end the header line.
QByteArray addressHeader(const char* name, const QString& address) {
    QString value = singleLine(address);
    value.remove(u' ');
    return QByteArray(name) + ": " + value.toUtf8();
}

QByteArray messageId(const QString& sender) {
    QString domain = singleLine(sender).section(u'@', 1).remove(u' ');
    domain.remove(u'>');
    if (domain.isEmpty() || !isPlainAscii(domain)) domain = u"zarvok.invalid"_s;
    return "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' +
           domain.toLatin1() + '>';
}

QByteArray bodyWithCrLf(const QString& body) {
    QString text = body;
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    text.replace(QChar(0x2029), u'\n');  // paragraph ends of rich text editors
    text.replace(u'\n', u"\r\n"_s);
    return text.toUtf8();
}

}  // namespace

QByteArray composeFeedbackMail(const MailSettings& account, const QString& subject,
                               const QString& body, const QDateTime& date) {
    QByteArray mail;
    auto line = [&mail](const QByteArray& text) { mail += text + "\r\n"; };
    line("Date: " + date.toString(Qt::RFC2822Date).toLatin1());
    line(addressHeader("From", account.sender));
    line(addressHeader("To", account.recipient));
    line(subjectLine(subject));
    line(messageId(account.sender));
    line("MIME-Version: 1.0");
    line("Content-Type: text/plain; charset=UTF-8");
    line("Content-Transfer-Encoding: base64");
    line(QByteArray());
    const QByteArray encoded = bodyWithCrLf(body).toBase64();
    for (qsizetype at = 0; at < encoded.size(); at += kBodyLine) line(encoded.mid(at, kBodyLine));
    return mail;
}

}  // namespace zarvok
