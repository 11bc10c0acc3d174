#include "CurlMailTransport.h"

#include <curl/curl.h>

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <cstring>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

struct Upload {
    const QByteArray& data;
    qsizetype offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t left = static_cast<size_t>(upload->data.size() - upload->offset);
    const size_t n = std::min(size * count, left);
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    return n;
}

// An address is handed to the server inside "<...>" on a command line of its own.
bool isPlainAddress(const QString& address) {
    if (address.isEmpty()) return false;
    for (const QChar c : address)
        if (c.category() == QChar::Other_Control || c == u'<' || c == u'>' || c.isSpace())
            return false;
    return true;
}

// libcurl asks this at least once a second while a send runs; non-zero aborts it.
int abortWhenClosing(void* closing, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(closing)->load() ? 1 : 0;
}

QByteArray envelopeAddress(const QString& address) {
    return '<' + address.toUtf8() + '>';
}

// What went wrong, in the words the user reads after "邮件发送失败：".
QString reasonFor(CURLcode code, long lastReply) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return u"找不到邮件服务器"_s;
        case CURLE_COULDNT_CONNECT:
            return u"无法连接到邮件服务器"_s;
        case CURLE_OPERATION_TIMEDOUT:
            return u"连接邮件服务器超时"_s;
        case CURLE_LOGIN_DENIED:
            return u"邮件服务器拒绝登录，用户名或密码不正确"_s;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_USE_SSL_FAILED:
            return u"无法与邮件服务器建立安全连接"_s;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
            // A refused sender, recipient or message ends the session with an error reply;
            // without one the connection itself broke.
            return lastReply >= 400 ? u"邮件服务器拒绝了这封邮件"_s : u"与邮件服务器的连接中断"_s;
        case CURLE_ABORTED_BY_CALLBACK:
            return u"发送已取消"_s;
        case CURLE_FAILED_INIT:
        case CURLE_OUT_OF_MEMORY:
            return u"邮件发送组件无法启动"_s;
        default:
            return u"发送时出现错误（代码 %1）"_s.arg(static_cast<int>(code));
    }
}

}  // namespace

CurlMailTransport::CurlMailTransport() {
    workers_.setMaxThreadCount(kParallelSends);
}

CurlMailTransport::~CurlMailTransport() {
    closing_ = true;
    workers_.waitForDone();  // the queued sends run too, and end at once
}

QFuture<MailResult> CurlMailTransport::send(const MailSettings& settings,
                                            const MailMessage& message) {
    return QtConcurrent::run(&workers_,
                             [this, settings, message] { return sendNow(settings, message); });
}

MailResult CurlMailTransport::sendNow(const MailSettings& settings, const MailMessage& message) {
    // Once per process, by the first send; a send that comes meanwhile waits for it. Setting
    // up the TLS library takes milliseconds that the start should not wait for, and nothing
    // else in the process uses libcurl.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    Q_UNUSED(init);
    if (closing_) return {false, reasonFor(CURLE_ABORTED_BY_CALLBACK, 0)};
    if (!isPlainAddress(settings.sender) || !isPlainAddress(settings.recipient))
        return {false, u"邮件设置中的地址无效"_s};
    QUrl url;
    url.setScheme(u"smtp"_s);
    url.setHost(settings.server);
    url.setPort(settings.port);
    if (!url.isValid() || url.host().isEmpty() || settings.port <= 0 || settings.port > 65535)
        return {false, u"邮件服务器的地址或端口无效"_s};

    CURL* curl = curl_easy_init();
    if (!curl) return {false, reasonFor(CURLE_FAILED_INIT, 0)};

    const QByteArray urlText = url.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray user = settings.userName.toUtf8();
    QByteArray password = settings.password.toUtf8();
    const QByteArray from = envelopeAddress(settings.sender);
    curl_slist* recipients = curl_slist_append(nullptr, envelopeAddress(settings.recipient));
    Upload upload{message.content};

    curl_easy_setopt(curl, CURLOPT_URL, urlText.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_SMTP));
#endif
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abortWhenClosing);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &closing_);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    long lastReply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &lastReply);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    password.fill('\0');

    if (code == CURLE_OK) return {true, {}};
    return {false, reasonFor(code, lastReply)};
}

}  // namespace zarvok
