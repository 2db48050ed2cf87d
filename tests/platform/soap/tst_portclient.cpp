#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"
#include "tests/platform/soap/ProbeTypes.h"
#include "tests/support/LoopbackHttpServer.h"
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray pingResponse = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
    <PingResponse xmlns="urn:probe:service/"><PingResult xmlns:p="urn:probe:types">
    <p:Objeto>pong</p:Objeto><p:Status>true</p:Status></PingResult></PingResponse></s:Body></s:Envelope>)";

std::unique_ptr<RemotableValue> ping(const PortClient& client)
{
    const Argument args[] = {u"oi"_s, qint64(1), std::monostate{}, std::monostate{}};
    return client.invoke(u"Ping", args);
}

} // namespace

TEST(PortClient, AnAnswerThatIsNotXmlIsAnErrorNamingItsContentType)
{
    probe::registerProbe();
    const struct {
        QByteArray contentType;
        const char* error; // null: read as the result
    } cases[] = {
        {"text/xml; charset=utf-8", nullptr},
        {"application/soap+xml; charset=utf-8; action=\"urn:x\"", nullptr},
        {"application/xml", nullptr},
        {"Text/XML", nullptr},
        {"text/html; charset=utf-8", "HTTP 200: the answer is 'text/html; charset=utf-8', not XML"},
        {"application/json", "HTTP 200: the answer is 'application/json', not XML"},
        {"text/xmlx", "HTTP 200: the answer is 'text/xmlx', not XML"},
        {"", "HTTP 200: the answer is 'without a content type', not XML"},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server({{200, c.contentType, pingResponse}});
        const PortClient client(u"IProbe"_s, server.url(u"/probe"_s));
        if (!c.error) {
            const auto v = ping(client);
            ASSERT_NE(v, nullptr) << c.contentType.toStdString();
            EXPECT_EQ(v->text(u"Objeto"), u"pong"_s);
            continue;
        }
        try {
            (void)ping(client);
            ADD_FAILURE() << "accepted " << c.contentType.toStdString();
        } catch (const SoapHttpError& e) {
            EXPECT_STREQ(e.what(), c.error);
            EXPECT_EQ(e.status(), 200);
            EXPECT_EQ(e.contentType(), QString::fromLatin1(c.contentType));
        }
    }
}

TEST(PortClient, ARedirectIsRefusedNamingItsStatusAndLocation)
{
    probe::registerProbe();
    LoopbackHttpServer server({{302, "text/html", "movido", "Location: https://usuario:segredo@outro.example/ws?token=x\r\n"},
                               {307, "text/html", "", "Location: /novo/probe\r\n"},
                               {301, "text/html", "", ""}});
    const PortClient client(u"IProbe"_s, server.url(u"/probe"_s));
    const QString base = server.url().toString(QUrl::RemovePath);
    const struct {
        long status;
        QString location, message;
    } cases[] = {
        // The Location shown keeps neither credentials nor query.
        {302, u"https://outro.example/ws"_s, u"HTTP 302: redirect to 'https://outro.example/ws' refused; redirects are not followed"_s},
        {307, base + u"/novo/probe"_s, u"HTTP 307: redirect to '"_s + base + u"/novo/probe' refused; redirects are not followed"_s},
        {301, QString(), u"HTTP 301: redirect to '(no Location)' refused; redirects are not followed"_s},
    };
    for (const auto& c : cases) {
        try {
            (void)ping(client);
            ADD_FAILURE() << "redirect " << c.status << " accepted";
        } catch (const SoapRedirectError& e) {
            EXPECT_EQ(e.status(), c.status);
            EXPECT_EQ(e.location(), c.location);
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
    }
    EXPECT_EQ(server.requests().size(), 3u); // each redirect answered once, none followed
}
