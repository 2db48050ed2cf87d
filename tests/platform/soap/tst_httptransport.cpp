#include "platform/soap/HttpTransport.h"
#include "platform/soap/SoapError.h"
#include "tests/support/LoopbackHttpServer.h"
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

TEST(HttpTransport, PostsTheMessageWithItsHeaders)
{
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", "<ok/>"}});
    const HttpResponse r = HttpTransport().post(server.url(u"/Servico.svc"_s), "<corpo/>", "text/xml; charset=utf-8",
                                                u"http://tempuri.org/ICargas/X"_s);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "<ok/>");
    EXPECT_EQ(r.contentType, "text/xml; charset=utf-8");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/Servico.svc");
    EXPECT_EQ(requests[0].headers.value("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(requests[0].headers.value("soapaction"), "\"http://tempuri.org/ICargas/X\"");
    EXPECT_EQ(requests[0].body, "<corpo/>");
}

TEST(HttpTransport, RedirectsAreNotFollowed)
{
    LoopbackHttpServer server({{302, "text/html", "moved"}});
    const HttpResponse r = HttpTransport().post(server.url(), "<x/>", "text/xml", u"a"_s);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpTransport, ResponsesOverTheCapAreRefused)
{
    LoopbackHttpServer server({{200, "text/xml", QByteArray(4096, 'x')}});
    HttpSettings s;
    s.maxResponseBytes = 1000;
    EXPECT_THROW(HttpTransport(s).post(server.url(), "<x/>", "text/xml", u"a"_s), SoapTransportError);
    server.requests();
}

TEST(HttpTransport, PlainHttpGoesToLoopbackOnly)
{
    const struct {
        const char16_t* url;
        bool loopback;
    } cases[] = {{u"http://127.0.0.1:1/", true}, {u"http://127.10.0.1/", true}, {u"http://localhost/", true},
                 {u"http://[::1]/", true},       {u"http://127.evil.example/", false},
                 {u"http://example.invalid/", false}, {u"http://10.0.0.1/", false}};
    for (const auto& c : cases)
        EXPECT_EQ(HttpTransport::isLoopback(QUrl(QString::fromUtf16(c.url))), c.loopback)
            << QString::fromUtf16(c.url).toStdString();
    // Refused before any connection is tried; the message keeps no credentials.
    try {
        HttpTransport().post(QUrl(u"http://usuario:segredo@example.invalid/ws"_s), "<x/>", "text/xml", u"a"_s);
        ADD_FAILURE() << "plain http to a remote host went through";
    } catch (const SoapTransportError& e) {
        EXPECT_STREQ(e.what(), "refused address 'http://example.invalid/ws': plain http is allowed to loopback only");
    }
    EXPECT_THROW(HttpTransport().post(QUrl(u"ftp://127.0.0.1/"_s), "<x/>", "text/xml", u"a"_s), SoapTransportError);
}

TEST(HttpTransport, ConnectionFailureIsATransportError)
{
    // A port nobody listens on: the listener is closed before the call.
    QUrl url;
    {
        LoopbackHttpServer server({});
        url = server.url();
    }
    EXPECT_THROW(HttpTransport().post(url, "<x/>", "text/xml", u"a"_s), SoapTransportError);
}
