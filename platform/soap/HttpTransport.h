#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace soap {

// Settings of the HTTP transport. TLS peer and host verification are always
// on; plain http goes only to loopback addresses; redirects are never followed.
struct HttpSettings {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 60'000;
    qint64 maxResponseBytes = 32 * 1024 * 1024;
    QString caBundle; // empty: the system's certificate store
};

struct HttpResponse {
    long status = 0;
    QByteArray contentType;
    QByteArray body;
    QByteArray location; // where a redirect pointed, resolved against the request's address
};

// HTTP POST of a SOAP message over libcurl.
class HttpTransport {
public:
    explicit HttpTransport(HttpSettings settings = {}) : m_settings(std::move(settings)) {}

    // Throws SoapTransportError when the address is refused or the exchange
    // fails; any HTTP status comes back as a response.
    HttpResponse post(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                      const QString& soapAction) const;
    // The same exchange without a SOAP action: a GET of the address, or a POST of a form.
    HttpResponse get(const QUrl& url) const;
    HttpResponse postForm(const QUrl& url, const QByteArray& form) const;

    // The address without user information, for messages.
    static QString displayUrl(const QUrl& url);
    static bool isLoopback(const QUrl& url);

private:
    enum class Method { SoapPost, FormPost, Get };
    HttpResponse exchange(Method method, const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                          const QString& soapAction) const;

    HttpSettings m_settings;
};

} // namespace soap
