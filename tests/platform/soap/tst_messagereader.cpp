#include "platform/soap/MessageReader.h"
#include "platform/soap/SoapError.h"
#include "tests/platform/soap/ProbeTypes.h"
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray outer(const QByteArray& content)
{
    return R"(<p:Outer xmlns:p="urn:probe:types" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)" + content
        + "</p:Outer>";
}

QByteArray envelope(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
           "<s:Body>"
        + body + "</s:Body></s:Envelope>";
}

} // namespace

TEST(MessageReader, PresentElementsAreSpecifiedNilAndUnknownOnesAreNot)
{
    const auto v = MessageReader().value(outer(R"(
        <p:A i:nil="true"/>
        <p:Novo><p:Fundo><p:Mais>1</p:Mais></p:Fundo></p:Novo>
        <p:Texto></p:Texto>
        <p:Numero>0</p:Numero>
        <p:Flag>false</p:Flag>
        <p:Cor>Azul</p:Cor>
        <p:Livre/>)"),
                                         probe::type("Outer"));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->isSpecified(u"A"));
    EXPECT_EQ(v->value(u"A"), nullptr);
    EXPECT_FALSE(v->isSpecified(u"Mais")); // only inside an unknown element
    for (const char16_t* e : {u"Numero", u"Flag", u"Cor", u"Livre"})
        EXPECT_TRUE(v->isSpecified(e)) << QString::fromUtf16(e).toStdString();
    EXPECT_EQ(v->text(u"Livre"), QString());
    EXPECT_FALSE(v->isSpecified(u"Grande"));
}

TEST(MessageReader, BadResponsesRaiseAClearErrorAndReleaseWhatWasBuilt)
{
    QByteArray deep;
    for (int i = 0; i < 70; ++i)
        deep += "<p:X>";
    for (int i = 0; i < 70; ++i)
        deep += "</p:X>";
    const QByteArray full = outer("<p:A><p:Codigo>1</p:Codigo></p:A><p:Texto>t</p:Texto>");
    const struct {
        const char* what;
        QByteArray body;
        const char* message;
        ReadLimits limits;
    } cases[] = {
        {"dtd", R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e "boom">]>)" + outer("<p:Texto>&e;</p:Texto>"),
         "SOAP response: document type declarations are not accepted", {}},
        {"undefined entity", outer("<p:Texto>&x;</p:Texto>"), "SOAP response: malformed", {}},
        {"too deep", outer(deep), "SOAP response: elements nested deeper than 64", {}},
        {"truncated", full.left(full.size() - 12), "SOAP response: truncated", {}},
        {"malformed", outer("<p:Texto>a</p:Numero>"), "SOAP response: malformed", {}},
        {"bad number", outer("<p:A><p:Codigo>1</p:Codigo></p:A><p:Grande>12a</p:Grande>"),
         "SOAP response: element 'Grande': '12a' is not a valid long", {}},
        {"decimal in scientific notation", outer("<p:Dec>1E5</p:Dec>"),
         "SOAP response: element 'Dec': '1E5' is not a valid decimal", {}},
        {"decimal without digits", outer("<p:Dec>-.</p:Dec>"), "SOAP response: element 'Dec': '-.' is not a valid decimal", {}},
        {"out of range", outer("<p:Byte>256</p:Byte>"), "SOAP response: element 'Byte': '256' is not a valid unsignedByte", {}},
        {"bad enumeration", outer("<p:Itens><p:Inner/></p:Itens><p:Cor>Roxo</p:Cor>"),
         "SOAP response: element 'Cor': 'Roxo' is no value of 'Cor'", {}},
        {"element for text", outer("<p:Texto><b/></p:Texto>"), "SOAP response: element 'b' found where text was expected", {}},
        {"oversized", full, "SOAP response: response of", ReadLimits{64, 64}},
        {"empty", "", "SOAP response: ", {}},
    };
    const long base = DataContext::liveObjects();
    for (const auto& c : cases) {
        try {
            MessageReader(soapTypeRegistry(), soapPortRegistry(), c.limits).value(c.body, probe::type("Outer"));
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const SoapReadError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QLatin1String(c.message))) << c.what << ": " << e.what();
        }
        EXPECT_EQ(DataContext::liveObjects(), base) << c.what;
    }
}

TEST(MessageReader, ResultIsFoundByItsReturnName)
{
    probe::registerProbe();
    const auto v = MessageReader().response(envelope(R"(<PingResponse xmlns="urn:probe:service/">
        <Outro>ignorado</Outro>
        <PingResult xmlns:a="urn:probe:types"><a:Objeto>pong</a:Objeto><a:Status>true</a:Status></PingResult>
      </PingResponse>)"),
                                            u"IProbe", u"Ping");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->text(u"Objeto"), u"pong"_s);
    EXPECT_TRUE(v->boolean(u"Status"));
    EXPECT_EQ(MessageReader().response(envelope("<PingResponse xmlns=\"urn:probe:service/\"/>"), u"IProbe", u"Ping"), nullptr);
    EXPECT_EQ(MessageReader().response(envelope(""), u"IProbe", u"Ping"), nullptr);
}

TEST(MessageReader, FaultBodyRaisesWhatTheServerSaid)
{
    probe::registerProbe();
    const QByteArray body = envelope(R"(<s:Fault><faultcode>s:Client</faultcode>
        <faultstring xml:lang="pt-BR">Acesso negado</faultstring>
        <detail><Erro xmlns="urn:x"><Codigo>403</Codigo></Erro></detail></s:Fault>)");
    try {
        MessageReader().response(body, u"IProbe", u"Ping");
        ADD_FAILURE() << "no fault";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.faultCode(), u"s:Client"_s);
        EXPECT_EQ(f.faultString(), u"Acesso negado"_s);
        EXPECT_EQ(f.detail(), u"403"_s);
        EXPECT_STREQ(f.what(), "SOAP fault s:Client: Acesso negado");
    }
}

TEST(MessageReader, DocumentsThatAreNoEnvelopeAreRefused)
{
    probe::registerProbe();
    const struct {
        QByteArray body;
        const char* message;
    } cases[] = {{"<html><body>erro</body></html>", "SOAP response: the document is no SOAP 1.1 envelope"},
                 {R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Header/></s:Envelope>)",
                  "SOAP response: the envelope has no Body"}};
    for (const auto& c : cases) {
        try {
            MessageReader().response(c.body, u"IProbe", u"Ping");
            ADD_FAILURE() << c.message;
        } catch (const SoapReadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(MessageReader, ALargeBodyReadsWholeAcrossTheParsersSlices)
{
    // Names of odd byte lengths with two-byte letters, so that slice ends fall
    // inside tags, texts and letters alike.
    QByteArray items;
    const int count = 9000;
    for (int i = 0; i < count; ++i)
        items += "<p:Inner><p:Codigo>" + QByteArray::number(i) + "</p:Codigo><p:Nome>ção nº " + QByteArray::number(i)
            + " – açaí</p:Nome></p:Inner>";
    const QByteArray body = outer("<p:Itens>" + items + "</p:Itens><p:Texto>fim</p:Texto>");
    ASSERT_GT(body.size(), 4 * 64 * 1024);
    const auto v = MessageReader().value(body, probe::type("Outer"));
    ASSERT_NE(v, nullptr);
    const SoapArray& got = v->array(u"Itens");
    ASSERT_EQ(got.size(), size_t(count));
    for (int i : {0, 1, 1234, count - 1}) {
        const auto* inner = static_cast<const RemotableValue*>(std::get<std::unique_ptr<Remotable>>(got[size_t(i)]).get());
        EXPECT_EQ(inner->integer(u"Codigo"), i);
        EXPECT_EQ(inner->text(u"Nome"), u"ção nº %1 – açaí"_s.arg(i));
    }
    EXPECT_EQ(v->text(u"Texto"), u"fim"_s);

    // Cut anywhere past the first slice, the body is still a truncated one.
    const long before = DataContext::liveObjects();
    for (const qsizetype cut : {qsizetype(64 * 1024 + 7), body.size() / 2, body.size() - 3}) {
        try {
            (void)MessageReader().value(body.left(cut), probe::type("Outer"));
            ADD_FAILURE() << "a body cut at " << cut << " was read";
        } catch (const SoapReadError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"truncated"_s)) << e.what();
        }
        EXPECT_EQ(DataContext::liveObjects(), before);
    }
}

TEST(MessageReader, NilInEitherSpellingReadsAsNoValue)
{
    for (const char* nil : {"true", "1"}) {
        const QByteArray n(nil);
        // Content under a nil element is not read: nil wins.
        const auto v = MessageReader().value(outer("<p:A i:nil=\"" + n + "\"><p:Codigo>5</p:Codigo></p:A><p:Dec i:nil=\"" + n
                                                   + "\">1.5</p:Dec><p:Itens><p:Inner i:nil=\"" + n
                                                   + "\"><p:Codigo>6</p:Codigo></p:Inner></p:Itens><p:Texto>t</p:Texto>"),
                                             probe::type("Outer"));
        ASSERT_NE(v, nullptr) << nil;
        EXPECT_FALSE(v->isSpecified(u"A")) << nil;
        EXPECT_EQ(v->value(u"A"), nullptr) << nil;
        EXPECT_FALSE(v->isSpecified(u"Dec")) << nil;
        ASSERT_EQ(v->array(u"Itens").size(), 1u) << nil;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(v->array(u"Itens")[0])) << nil;
    }
    // Any other value is no nil.
    const auto v = MessageReader().value(outer(R"(<p:A i:nil="false"><p:Codigo>5</p:Codigo></p:A>)"), probe::type("Outer"));
    ASSERT_NE(v->value(u"A"), nullptr);
    EXPECT_EQ(v->value(u"A")->integer(u"Codigo"), 5);
}

TEST(MessageReader, AnEnvelopeOfAnotherNamespaceIsRefused)
{
    probe::registerProbe();
    const QByteArray body = R"(<s:Envelope xmlns:s="http://www.w3.org/2003/05/soap-envelope"><s:Body>
        <PingResponse xmlns="urn:probe:service/"><PingResult xmlns:a="urn:probe:types"><a:Objeto>pong</a:Objeto></PingResult></PingResponse>
        </s:Body></s:Envelope>)";
    try {
        (void)MessageReader().response(body, u"IProbe", u"Ping");
        FAIL() << "a SOAP 1.2 envelope was read";
    } catch (const SoapReadError& e) {
        EXPECT_STREQ(e.what(), "SOAP response: the document is no SOAP 1.1 envelope");
    }
}
