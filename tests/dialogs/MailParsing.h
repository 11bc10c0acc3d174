#pragma once

#include <QByteArrayList>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>

namespace zarvok::test {

using namespace Qt::StringLiterals;

// A mail as a reader takes it apart: header fields (unfolded), the decoded subject and the
// decoded text body. Knows only what the launcher's feedback mail uses: RFC 2047 "B" words in
// UTF-8 and a base64 body.
struct ReadMail {
    QByteArrayList lines;  // every line, without its CR LF
    bool crlfOnly = true;  // no CR or LF other than in CR LF pairs
    QList<QPair<QByteArray, QByteArray>> headers;
    QString subject;
    QString body;

    QByteArrayList headerNames() const {
        QByteArrayList names;
        for (const auto& [name, value] : headers) names << name;
        return names;
    }
    QByteArray header(const QByteArray& name) const {
        for (const auto& [n, value] : headers)
            if (n.compare(name, Qt::CaseInsensitive) == 0) return value;
        return {};
    }
};

inline QString decodeWords(const QByteArray& value) {
    static const QRegularExpression word(uR"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gap(uR"((\?=)\s+(=\?))"_s);
    QString text = QString::fromLatin1(value);
    text.replace(gap, u"\\1\\2"_s);  // space between adjacent words is no text
    QString out;
    qsizetype at = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

inline ReadMail readMail(const QByteArray& content) {
    ReadMail mail;
    QByteArray rest = content;
    if (rest.endsWith("\r\n")) rest.chop(2);
    mail.lines = rest.split('\n');
    for (QByteArray& line : mail.lines) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.contains('\r')) mail.crlfOnly = false;
    }
    if (content.count('\n') != content.count("\r\n")) mail.crlfOnly = false;

    qsizetype i = 0;
    for (; i < mail.lines.size() && !mail.lines[i].isEmpty(); ++i) {
        const QByteArray& line = mail.lines[i];
        if ((line.startsWith(' ') || line.startsWith('\t')) && !mail.headers.isEmpty()) {
            mail.headers.last().second += line;
        } else {
            const qsizetype colon = line.indexOf(':');
            mail.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
    }
    mail.subject = decodeWords(mail.header("Subject"));
    QByteArray encodedBody;
    for (++i; i < mail.lines.size(); ++i) encodedBody += mail.lines[i];
    mail.body = QString::fromUtf8(QByteArray::fromBase64(encodedBody));
    return mail;
}

}  // namespace zarvok::test
