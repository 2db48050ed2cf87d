/*
 * Runs one HTTP exchange over libcurl per call and returns status, headers of interest and body.
 * The public calls differ just in the method, body and headers they hand to exchange(), which
 * checks the address, sets up a fresh curl handle and gathers the answer through onData into a
 * Sink on its own stack. A failure below HTTP is thrown, while a status such as 404 or 500 comes
 * back as an ordinary response. Apart from the one-time libcurl setup, no state outlives a call.
 */
#include "platform/soap/HttpTransport.h"
#include "platform/soap/SoapError.h"
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace soap {

namespace {

struct Sink {
    QByteArray body;
    qint64 cap = 0;
    bool overflow = false;
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the cap: with a cap of 10 and 8 bytes
    // held, a chunk of 2 is taken and a chunk of 3 is refused.
    if (sink->body.size() + qint64(n) > sink->cap) {
        sink->overflow = true;
        return 0; // makes curl stop with a write error
    }
    sink->body.append(data, qsizetype(n));
    return n;
}

void globalInit()
{
    static std::once_flag once;
    // curl_global_init must not run concurrently with itself, so the first exchange does it and
    // other threads wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

QString HttpTransport::displayUrl(const QUrl& url)
{
    // The query goes too, because a GET call carries its parameters there and this text ends up in
    // error messages.
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

bool HttpTransport::isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    // QUrl::host() gives an IPv6 address without its brackets.
    if (host == u"::1" || host == u"0:0:0:0:0:0:0:1")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    const QStringList parts = host.split(u'.');
    // Four parts exactly: a host name like 127.0.0.1.example splits into five and is not loopback.
    if (parts.size() != 4 || parts[0] != u"127")
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int v = part.toInt(&ok);
        // toInt also takes a sign, so the first character must be a digit: "+1" is refused
        // although it parses as 1.
        if (!ok || v < 0 || v > 255 || part.isEmpty() || !part.front().isDigit())
            return false;
    }
    return true;
}

HttpResponse HttpTransport::post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                                 const QString& soapAction) const
{
    return exchange(Method::SoapPost, url, body, contentType, soapAction);
}

HttpResponse HttpTransport::get(const QUrl& url) const
{
    return exchange(Method::Get, url, {}, {}, {});
}

HttpResponse HttpTransport::postForm(const QUrl& url, const QByteArray& form) const
{
    return exchange(Method::FormPost, url, form, "application/x-www-form-urlencoded", {});
}

HttpResponse HttpTransport::exchange(Method method, const QUrl& url, const QByteArray& body,
                                     const QByteArray& contentType, const QString& soapAction) const
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http"))
        throw SoapTransportError(QStringLiteral("refused address '%1': only http and https are used").arg(displayUrl(url)));
    if (scheme == u"http" && !isLoopback(url))
        throw SoapTransportError(
            QStringLiteral("refused address '%1': plain http is allowed to loopback only").arg(displayUrl(url)));

    globalInit();
    // Owned from here on, so the throws further down still release the handle.
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw SoapTransportError(QStringLiteral("cannot start an HTTP exchange"));
    CURL* h = curl.get();

    const QByteArray address = url.toEncoded();
    const QByteArray typeHeader = "Content-Type: " + contentType;
    // The action goes quoted, as SOAP 1.1 asks.
    const QByteArray actionHeader = "SOAPAction: \"" + soapAction.toUtf8() + '"';
    // libcurl does not copy the header list, so it has to live until the transfer is over.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
    curl_slist* list = nullptr;
    if (method != Method::Get)
        list = curl_slist_append(list, typeHeader.constData());
    if (method == Method::SoapPost)
        list = curl_slist_append(list, actionHeader.constData());
    // A header name without a value removes the header. Otherwise libcurl may announce a larger
    // POST body with "Expect: 100-continue" and wait for the server's go-ahead.
    list = curl_slist_append(list, "Expect:");
    headers.reset(list);

    Sink sink;
    sink.cap = m_settings.maxResponseBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray ca = m_settings.caBundle.toLocal8Bit();

    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    if (method == Method::Get) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so body must stay unchanged until the
        // transfer ends. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_PROXY, ""); // no proxy taken from the environment
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_settings.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, m_settings.totalTimeoutMs);
    // Refuses an answer whose announced length is too large; the Sink's cap covers one that
    // announces no length.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_settings.maxResponseBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(h);
    // Checked ahead of the general failure, since an overflow reaches us as a plain write error
    // that would not mention the limit.
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED)
        throw SoapTransportError(QStringLiteral("response from '%1' exceeds the limit of %2 bytes")
                                     .arg(displayUrl(url)).arg(m_settings.maxResponseBytes));
    if (rc != CURLE_OK)
        throw SoapTransportError(QStringLiteral("HTTP exchange with '%1' failed: %2")
                                     .arg(displayUrl(url), QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(rc))));
    HttpResponse response;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    char* type = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
    // The strings from curl_easy_getinfo belong to the handle, so they are copied before it is
    // cleaned up.
    response.contentType = type ? QByteArray(type) : QByteArray();
    char* location = nullptr;
    curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
    response.location = location ? QByteArray(location) : QByteArray();
    response.body = std::move(sink.body);
    return response;
}

} // namespace soap
