/*
 * Makes SOAP and HTTP form calls and checks what travels in each direction. A typical test queues
 * canned answers in a LoopbackHttpServer, points a client at its URL, makes the call, and then
 * checks both the decoded reply and the request the server recorded. XML requests are compared in
 * canonical form, while headers and form bodies are compared literally. Some tests skip the server
 * and drive MessageWriter or MessageReader directly. Ports, operations and types are looked up by
 * name, so the fixture registers the services before a test body runs.
 */
#include "platform/soap/HttpBindingClient.h"
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XsDateTime.h"
#include "services/other/OtherServices.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RpcAnswers.h"
#include "tests/support/XmlCanonical.h"
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace tarok::testing;

namespace {

class OtherServicesWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs once per test, so both registrations have to tolerate being repeated within one
        // process. Without them the port and type names used in the test bodies would not be
        // known.
        registerOtherServicesFirst();
        registerOtherServicesLast();
    }
};

// The return array holds nothing but two href items. The structs they point to stand after the
// response wrapper, as its siblings, so the reader has to resolve "#1" and "#2" outside the
// element it is decoding.
TEST_F(OtherServicesWire, RpcCallAndAMultiReferenceArrayAnswer)
{
    const QByteArray answer = rpcEnvelope(R"(<NS1:ConsultaCepResponse xmlns:NS1="urn:U_SDM-ISDMCep">
<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]" xmlns:NS2="urn:ActionWebService"><item href="#1"/><item href="#2"/></return>
</NS1:ConsultaCepResponse>
<NS2:CepStruct id="1" xsi:type="NS2:CepStruct" xmlns:NS2="urn:ActionWebService"><cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">01001000</cep><endereco xsi:type="xsd:string">Praça da Sé</endereco><uf xsi:type="xsd:string">SP</uf><nome_munic xsi:type="xsd:string">São Paulo</nome_munic><bairro xsi:type="xsd:string">Sé</bairro></NS2:CepStruct>
<NS2:CepStruct id="2" xsi:type="NS2:CepStruct" xmlns:NS2="urn:ActionWebService"><cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">01001001</cep><endereco xsi:type="xsd:string">Rua Direita</endereco><uf xsi:type="xsd:string">SP</uf><nome_munic xsi:type="xsd:string">São Paulo</nome_munic><bairro xsi:type="xsd:string">Sé</bairro></NS2:CepStruct>)");
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", answer}});
    const soap::PortClient client(u"ISDMCep"_s, server.url(u"/soap/ISDMCep"_s));
    // Arguments are positional and carry no names. The element names pHashAut, cep and pInfo in
    // the expected request come from the registered operation, so swapping two values here would
    // still give well-formed XML with the wrong meaning.
    const soap::Argument args[] = {u"h4sh"_s, u"01001000"_s, u"info"_s};
    const soap::Reply reply = client.call(u"ConsultaCep", args);

    // An array result arrives in reply.array, one entry per item. The size is asserted, not merely
    // expected, because the next lines index both entries.
    ASSERT_EQ(reply.array.size(), 2u);
    const auto* first = dynamic_cast<const soap::RemotableValue*>(std::get<std::unique_ptr<soap::Remotable>>(reply.array[0]).get());
    const auto* second = dynamic_cast<const soap::RemotableValue*>(std::get<std::unique_ptr<soap::Remotable>>(reply.array[1]).get());
    // The casts give null when an entry holds some other Remotable, so this has to stop the test
    // before the pointers are used.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(u"endereco"), u"Praça da Sé");
    EXPECT_EQ(second->text(u"cep"), u"01001001");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The quotes are part of the header value. Inside them stand the service namespace, a '#' and
    // the operation name.
    EXPECT_EQ(requests[0].headers.value("soapaction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(rpcEnvelope(R"(<NS1:ConsultaCep xmlns:NS1="urn:U_SDM-ISDMCep">
<pHashAut xsi:type="xsd:string">h4sh</pHashAut><cep xsi:type="xsd:string">01001000</cep><pInfo xsi:type="xsd:string">info</pInfo>
</NS1:ConsultaCep>)")));
}

// OwnerData travels both ways, while ErrorCount exists only in the answer. The caller therefore
// passes four arguments, the request has no ErrorCount element, and the outputs are fetched from
// the reply by name.
TEST_F(OtherServicesWire, RpcOutParametersAreNotSentAndComeBackByName)
{
    const QByteArray answer = rpcEnvelope(R"(<NS1:AS_ApplyUpdatesResponse xmlns:NS1="urn:U_SDM-ISDM">
<return xsi:type="xsd:int">0</return><OwnerData xsi:type="xsd:string">dono</OwnerData><ErrorCount xsi:type="xsd:int">3</ErrorCount>
</NS1:AS_ApplyUpdatesResponse>)");
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", answer}});
    const soap::PortClient client(u"ISDM"_s, server.url(u"/soap/ISDM"_s));
    // Delta and OwnerData are passed as QVariant, and the request declares them xsd:string, in
    // line with the QString each one holds. MaxErrors is a plain integer and goes as xsd:int.
    const soap::Argument args[] = {u"Notas"_s, QVariant(u"delta"_s), qint64(5), QVariant(u"dono"_s)};
    const soap::Reply reply = client.call(u"AS_ApplyUpdates", args);
    // std::get throws if the reply holds another alternative, so these lines check the C++ type as
    // well as the value: the return value and OwnerData arrive as QVariant, ErrorCount as qint64.
    EXPECT_EQ(std::get<QVariant>(reply.value), QVariant(0));
    // The output is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(reply.output(u"ErrorCount"));
    EXPECT_EQ(std::get<qint64>(*reply.output(u"ErrorCount")), 3);
    EXPECT_EQ(std::get<QVariant>(*reply.output(u"OwnerData")), QVariant(u"dono"_s));

    const auto requests = server.requests();
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(rpcEnvelope(R"(<NS1:AS_ApplyUpdates xmlns:NS1="urn:U_SDM-ISDM">
<ProviderName xsi:type="xsd:string">Notas</ProviderName><Delta xsi:type="xsd:string">delta</Delta><MaxErrors xsi:type="xsd:int">5</MaxErrors><OwnerData xsi:type="xsd:string">dono</OwnerData>
</NS1:AS_ApplyUpdates>)")));
}

// The answer mixes two namespaces in one object: prefix b for TransacaoOk and the message lists,
// prefix a for the SMP numbers. Both groups are read through the same result by plain name.
TEST_F(OtherServicesWire, ATypeWithABaseSendsTheBasesElementsFirst)
{
    const QByteArray answer = docEnvelope(R"(<ReprogramaSMPResponse xmlns="http://tempuri.org/"><ReprogramaSMPResult xmlns:a="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno" xmlns:b="http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno">
<b:MensagensErro/><b:TransacaoOk>true</b:TransacaoOk><b:MensagensAviso><b:RetornoMensagem><b:Codigo>12</b:Codigo><b:Mensagem>Ponto sem janela</b:Mensagem></b:RetornoMensagem></b:MensagensAviso>
<a:AnoSMP>2026</a:AnoSMP><a:IdSMP>9000000001</a:IdSMP><a:NumeroSMP>55</a:NumeroSMP></ReprogramaSMPResult></ReprogramaSMPResponse>)");
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", answer}});

    auto reprogramacao = soap::RemotableValue::create(u"ReprogramaSMPModeloIntegracao");
    reprogramacao->setInteger(u"AnoSMP", 2026);
    auto ponto = soap::RemotableValue::create(u"SMPPontoReprogramacaoModeloIntegracao");
    ponto->setText(u"CEP", u"90010000"_s);
    ponto->setInteger(u"IdSMPPonto", 77);
    ponto->setInteger(u"StatusPonto", 2);
    // Ownership moves inward: the point goes into the array and the array into reprogramacao,
    // which then owns the whole tree. Neither ponto nor pontos may be used after its move.
    soap::SoapArray pontos;
    pontos.emplace_back(std::unique_ptr<soap::Remotable>(std::move(ponto)));
    (void)reprogramacao->setArray(u"Pontos", std::move(pontos));

    const soap::PortClient client(u"ISMP"_s, server.url(u"/ISMP.svc"_s));
    // The object is passed as a plain pointer and stays owned by reprogramacao, which must
    // therefore outlive the call.
    const soap::Argument args[] = {qint64(7), static_cast<const soap::Remotable*>(reprogramacao.get())};
    auto result = client.invoke(u"ReprogramaSMP", args);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->boolean(u"TransacaoOk"));
    EXPECT_EQ(result->integer(u"NumeroSMP"), 55);
    // 9000000001 is above 4294967295, so this fails if the value passes through a 32-bit integer
    // anywhere on the way.
    EXPECT_EQ(result->integer(u"IdSMP"), 9000000001);
    ASSERT_EQ(result->array(u"MensagensAviso").size(), 1u);
    // The answer never mentions MensagensSucesso, and an element that is absent must not count as
    // specified.
    EXPECT_FALSE(result->isSpecified(u"MensagensSucesso"));

    const auto requests = server.requests();
    EXPECT_EQ(requests[0].headers.value("soapaction"), "\"http://tempuri.org/ISMP/ReprogramaSMP\"");
    // Members that were never set do not appear. The single array entry is wrapped in an element
    // named after its type, inside Pontos, and the token argument stays in the operation's
    // namespace while the object's members use that of their type.
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(docEnvelope(R"(<t:ReprogramaSMP xmlns:t="http://tempuri.org/">
<t:token>7</t:token>
<t:reprogramacaoModeloIntegracao xmlns:m="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo">
<m:AnoSMP>2026</m:AnoSMP>
<m:Pontos><m:SMPPontoReprogramacaoModeloIntegracao><m:CEP>90010000</m:CEP><m:IdSMPPonto>77</m:IdSMPPonto><m:StatusPonto>2</m:StatusPonto></m:SMPPontoReprogramacaoModeloIntegracao></m:Pontos>
</t:reprogramacaoModeloIntegracao>
</t:ReprogramaSMP>)")));
}

TEST_F(OtherServicesWire, Iso88591RequestWithCharacterReferencesAndItsAnswer)
{
    // The declaration has to be the very first bytes of the document, so it goes in front of the
    // envelope. \xE7 and \xE3 are the letters ç and ã as single ISO-8859-1 bytes, a sequence that
    // is malformed as UTF-8. A hex escape runs on through following hex digits, so a letter from a
    // to f must not come directly after one.
    QByteArray answer = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        + rpcEnvelope("<NS1:averbaNFeResponse xmlns:NS1=\"urn:ATMWebSvr\"><return xsi:type=\"xsd:string\">Averba\xE7\xE3o registrada</return></NS1:averbaNFeResponse>");
    LoopbackHttpServer server({{200, "text/xml; charset=ISO-8859-1", answer}});
    const soap::PortClient client(u"ATMWebSvrPortType"_s, server.url(u"/webservice.php"_s));
    const QString nfe = u"<NFe><xMun>São João</xMun><obs>€ 5 𝄞</obs></NFe>"_s;
    // The last argument is itself an XML document but is sent as a string. Its markup must arrive
    // escaped, as the expected body shows with &lt; and &gt;, and not as child elements.
    const soap::Argument args[] = {u"usuário"_s, u"s3nh@"_s, u"00123"_s, nfe};
    const soap::Reply reply = client.call(u"averbaNFe", args);
    EXPECT_EQ(std::get<QString>(reply.value), u"Averbação registrada");

    const auto requests = server.requests();
    const QByteArray& body = requests[0].body;
    // The encoding is announced twice, in the XML declaration and in the content type, and both
    // have to agree with the bytes of the body.
    EXPECT_TRUE(body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_EQ(requests[0].headers.value("content-type"), "text/xml; charset=ISO-8859-1");
    EXPECT_EQ(requests[0].headers.value("soapaction"), "\"urn:ATMWebSvr#averbaNFe\"");
    // Latin letters as single bytes; the euro sign and the clef as character references.
    EXPECT_TRUE(body.contains("usu\xE1rio"));
    EXPECT_TRUE(body.contains("S\xE3o Jo\xE3o"));
    // The euro sign is U+20AC, decimal 8364, and the clef is U+1D11E, decimal 119070. A QString
    // stores the clef as two surrogate units, so the writer has to join them into one reference; a
    // reference to a lone surrogate is not legal XML.
    EXPECT_TRUE(body.contains("&#8364; 5 &#119070;"));
    // 0xC3 is the first byte of á and of ã in UTF-8. Its absence shows that no text slipped
    // through in that encoding.
    EXPECT_FALSE(body.contains("\xC3"));
    // The bytes of the two documents differ by encoding, so only a comparison after parsing can
    // show that the content is the same.
    EXPECT_EQ(canonicalXml(body), canonicalXml(rpcEnvelope(R"(<NS1:averbaNFe xmlns:NS1="urn:ATMWebSvr">
<usuario xsi:type="xsd:string">usuário</usuario><senha xsi:type="xsd:string">s3nh@</senha><codatm xsi:type="xsd:string">00123</codatm>
<xmlNFe xsi:type="xsd:string">&lt;NFe&gt;&lt;xMun&gt;São João&lt;/xMun&gt;&lt;obs&gt;€ 5 𝄞&lt;/obs&gt;&lt;/NFe&gt;</xmlNFe>
</NS1:averbaNFe>)")));
}

// This binding has no envelope in either direction: the request is a form body, and the root
// element of the answer is itself the result.
TEST_F(OtherServicesWire, TelemetryOverHttpPost)
{
    const QByteArray answer = R"(<?xml version="1.0" encoding="utf-8"?>
<StatusVeiculo xmlns="http://sivirafull.invalid/sivirafull/Service.asmx"><Placa>ABC1D23</Placa><Status>Em viagem</Status><CodigoStatus>4</CodigoStatus></StatusVeiculo>)";
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", answer}});
    const soap::HttpBindingClient client(u"SiviraFullWebServiceHttpPost"_s, server.url(u"/sivirafull/Service.asmx"_s),
                                         soap::HttpBindingClient::Method::Post);
    // The values are positional here too; the form names Login, Senha and Placa come from the
    // operation. The password contains '&' and '=' on purpose.
    const soap::Reply reply = client.invoke(u"RetornarStatusVeiculo", {u"frigo"_s, u"p&ss=1"_s, u"ABC1D23"_s});
    const auto* status = dynamic_cast<const soap::RemotableValue*>(std::get<std::unique_ptr<soap::Remotable>>(reply.value).get());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(u"Status"), u"Em viagem");
    EXPECT_EQ(status->integer(u"CodigoStatus"), 4);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The operation is chosen by the path: its name is appended to the service address as a last
    // segment.
    EXPECT_EQ(requests[0].path, "/sivirafull/Service.asmx/RetornarStatusVeiculo");
    EXPECT_EQ(requests[0].headers.value("content-type"), "application/x-www-form-urlencoded");
    // The password p&ss=1 goes as p%26ss%3D1. Unescaped, the form would split at the '&' and read
    // as Senha=p followed by a separate field ss=1.
    EXPECT_EQ(requests[0].body, "Login=frigo&Senha=p%26ss%3D1&Placa=ABC1D23");
}

TEST_F(OtherServicesWire, TelemetryOverHttpGetRefusesToPutThePasswordIntoTheAddress)
{
    // Nothing listens there: the call must stop before anything is sent.
    const soap::HttpBindingClient client(u"SiviraFullWebServiceHttpGet"_s, QUrl(u"http://127.0.0.1:9/sivirafull/Service.asmx"_s),
                                         soap::HttpBindingClient::Method::Get);
    // Handlers are tried from top to bottom, so the transport error has to stand before the
    // general SoapError. In the opposite order, a transport error derived from SoapError would
    // land in the branch meant for the refusal.
    try {
        (void)client.invoke(u"Autenticar", {u"frigo"_s, u"segredo-42"_s});
        FAIL() << "the GET call was not refused";
    } catch (const soap::SoapTransportError&) {
        FAIL() << "the GET call reached the transport";
    } catch (const soap::SoapError& e) {
        // The message has to name the parameter and the method so that the caller can tell what
        // was refused, but it must not repeat the value, since error texts tend to end up in logs.
        EXPECT_TRUE(e.message().contains(u"'Senha'")) << e.what();
        EXPECT_TRUE(e.message().contains(u"HTTP GET")) << e.what();
        EXPECT_FALSE(e.message().contains(u"segredo-42")) << e.what();
    }
    // The name is accepted here in lower case, while the operation above spells it 'Senha'.
    EXPECT_TRUE(soap::HttpBindingClient::isPasswordParameter(u"senha"));
    EXPECT_TRUE(soap::HttpBindingClient::isPasswordParameter(u"Password"));
    EXPECT_FALSE(soap::HttpBindingClient::isPasswordParameter(u"Login"));
}

// A fault comes with HTTP status 500, as SOAP 1.1 prescribes. The client therefore has to read the
// body of a failed response and raise a SoapFault from it instead of reporting only the status.
TEST_F(OtherServicesWire, RpcFaultReachesTheCallerAsSaid)
{
    const QByteArray fault = rpcEnvelope(R"(<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Chave inválida</faultstring><faultactor>U_SDM</faultactor></SOAP-ENV:Fault>)");
    LoopbackHttpServer server({{500, "text/xml; charset=utf-8", fault}});
    const soap::PortClient client(u"ISDM"_s, server.url(u"/soap/ISDM"_s));
    const soap::Argument args[] = {u"g1"_s, u"3526"_s};
    try {
        (void)client.call(u"XmlArmazenado", args);
        FAIL() << "no fault";
    } catch (const soap::SoapFault& f) {
        // Code, text and actor are compared in full: they must arrive unchanged, with the prefix
        // of the code and the accent in the text intact.
        EXPECT_EQ(f.faultCode(), u"SOAP-ENV:Server");
        EXPECT_EQ(f.faultString(), u"Chave inválida");
        EXPECT_EQ(f.faultActor(), u"U_SDM");
    }
}

// Unlike the other document-style ports here, this one qualifies just the operation's wrapper. The
// elements inside it are in no namespace, and an array has no enclosing element: fields simply
// repeats, once per entry.
TEST_F(OtherServicesWire, FreightPaymentFieldsGoInlineAndUnqualified)
{
    const QByteArray answer = docEnvelope(R"(<ns2:executeResponse xmlns:ns2="http://wstransacional.invalid"><return><fields><key>status</key><value>OK</value></fields><fields><key>id</key><value>91</value></fields></return></ns2:executeResponse>)");
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", answer}});
    auto request = soap::RemotableValue::create(u"requestTO");
    request->setText(u"context", u"pagamento"_s);
    auto field = soap::RemotableValue::create(u"fieldTO");
    field->setText(u"key", u"valor"_s);
    field->setText(u"value", u"10.50"_s);
    soap::SoapArray fields;
    fields.emplace_back(std::unique_ptr<soap::Remotable>(std::move(field)));
    (void)request->setArray(u"fields", std::move(fields));

    const soap::PortClient client(u"WSTransacional"_s, server.url(u"/ws"_s));
    const soap::Argument args[] = {static_cast<const soap::Remotable*>(request.get())};
    const soap::Reply reply = client.call(u"execute", args);
    // The two fields elements under return become two entries in document order, so the pair with
    // key id is at index 1.
    ASSERT_EQ(reply.array.size(), 2u);
    const auto* id = dynamic_cast<const soap::RemotableValue*>(std::get<std::unique_ptr<soap::Remotable>>(reply.array[1]).get());
    EXPECT_EQ(id->text(u"value"), u"91");

    const auto requests = server.requests();
    // An operation without an action still sends the header, as a pair of quotes with nothing
    // between them.
    EXPECT_EQ(requests[0].headers.value("soapaction"), "\"\"");
    EXPECT_EQ(requests[0].headers.value("content-type"), "text/xml; charset=utf-8");
    // The object's members stand directly under arg0, and the one entry of fields appears inline
    // between them without a type name.
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(docEnvelope(R"(<p:execute xmlns:p="http://wstransacional.invalid">
<arg0><context>pagamento</context><fields><key>valor</key><value>10.50</value></fields></arg0>
</p:execute>)")));
}

TEST_F(OtherServicesWire, TelemetrySoapResultIsTheWrappersFirstElementAndKeepsItsSchemaDocument)
{
    const QByteArray ns = "http://sivirafull.invalid/sivirafull/Service.asmx";
    const QByteArray answer = docEnvelope(R"(<sgrAdicionarProgramacaoResponse xmlns=")" + ns + R"("><sgrAdicionarProgramacaoResult>
<ReturnID>31</ReturnID><ReturnDescription>Programação incluída</ReturnDescription>
<ReturnDataset><xs:schema id="NewDataSet" xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Table"/></xs:schema></ReturnDataset>
</sgrAdicionarProgramacaoResult></sgrAdicionarProgramacaoResponse>)");
    const QByteArray empty = docEnvelope(R"(<GravarLogResponse xmlns=")" + ns + R"("/>)");
    // The answers are queued in the order of the calls below: the first call gets the full result,
    // the second the empty wrapper.
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", answer}, {200, "text/xml; charset=utf-8", empty}});
    const soap::PortClient client(u"SiviraFullWebServiceSoap"_s, server.url(u"/sivirafull/Service.asmx"_s));

    auto programacao = soap::RemotableValue::create(u"programacao");
    programacao->setText(u"nrProgramacao", u"P-1"_s);
    // The three date-times are required and not nillable: a request without them is refused.
    (void)programacao->setObject(u"dtPrevIniCarreg", std::make_unique<soap::XsDateTime>(u"2026-12-15T06:00:00"_s));
    (void)programacao->setObject(u"dtPrevFimCarreg", std::make_unique<soap::XsDateTime>(u"2026-12-15T18:00:00"_s));
    (void)programacao->setObject(u"dtConfirmacao", std::make_unique<soap::XsDateTime>(u"2026-12-14T17:30:00"_s));
    // The object comes last because the operation lists it after the four plain parameters. As a
    // plain pointer it stays owned by programacao.
    const soap::Argument args[] = {u"frigo"_s, u"s"_s, u"12345678000199"_s, qint64(3),
                                   static_cast<const soap::Remotable*>(programacao.get())};
    auto result = client.invoke(u"sgrAdicionarProgramacao", args);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->integer(u"ReturnID"), 31);
    EXPECT_EQ(result->text(u"ReturnDescription"), u"Programação incluída");
    // The schema inside ReturnDataset is not decoded into members. It is kept as XML text under
    // the name schema, to be parsed later by whoever needs it, and canonicalXml makes the
    // comparison independent of how that text was written out.
    const soap::RemotableValue* dataset = result->value(u"ReturnDataset");
    ASSERT_TRUE(dataset);
    EXPECT_EQ(canonicalXml(dataset->text(u"schema").toUtf8()),
              canonicalXml(R"(<xs:schema id="NewDataSet" xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Table"/></xs:schema>)"));

    const soap::Argument log[] = {u"frigo"_s, u"s"_s, u"texto"_s, u"arquivo.txt"_s};
    const soap::Reply none = client.call(u"GravarLog", log);
    // GravarLogResponse has no child element, so there is no first element to take as the result,
    // and the reply has to hold no value instead of failing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none.value));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // This port joins namespace and operation with '/', where the RPC ports above use '#'.
    EXPECT_EQ(requests[0].headers.value("soapaction"), "\"" + ns + "/sgrAdicionarProgramacao\"");
    // Optional elements go only when written; the nillable weight without a value goes as nil.
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(docEnvelope(R"(<t:sgrAdicionarProgramacao xmlns:t=")" + ns + R"(">
<t:Login>frigo</t:Login><t:Senha>s</t:Senha><t:CNPJUnidade>12345678000199</t:CNPJUnidade><t:IdUnidade>3</t:IdUnidade>
<t:programacao><t:nrProgramacao>P-1</t:nrProgramacao><t:vlPeso xsi:nil="true"/>
<t:dtPrevIniCarreg>2026-12-15T06:00:00</t:dtPrevIniCarreg><t:dtPrevFimCarreg>2026-12-15T18:00:00</t:dtPrevFimCarreg>
<t:dtConfirmacao>2026-12-14T17:30:00</t:dtConfirmacao></t:programacao>
</t:sgrAdicionarProgramacao>)")));
}

TEST_F(OtherServicesWire, InheritedElementsGoInTheNamespaceOfTheTypeThatDeclaresThem)
{
    // RetornoCancelaSMP extends RetornoModelo, which lives in another namespace.
    auto retorno = soap::RemotableValue::create(u"RetornoCancelaSMP");
    // The message sets Codigo alone, so the expected XML has no Mensagem element beside it.
    auto mensagem = soap::RemotableValue::create(u"RetornoMensagem");
    mensagem->setInteger(u"Codigo", 3);
    soap::SoapArray erros;
    erros.emplace_back(std::unique_ptr<soap::Remotable>(std::move(mensagem)));
    (void)retorno->setArray(u"MensagensErro", std::move(erros));
    retorno->setBoolean(u"TransacaoOk", true);
    retorno->setBoolean(u"SMPCancelada", true);
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    // The value is written without an envelope or a client. The namespace given here applies to
    // the outer Retorno element alone; the children take theirs from the types that declare them,
    // the base's elements first.
    soap::MessageWriter().writeValue(w, u"urn:x"_s, u"Retorno"_s, *retorno);
    EXPECT_EQ(canonicalXml(xml), canonicalXml(R"(<x:Retorno xmlns:x="urn:x" xmlns:b="http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno" xmlns:a="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno">
<b:MensagensErro><b:RetornoMensagem><b:Codigo>3</b:Codigo></b:RetornoMensagem></b:MensagensErro><b:TransacaoOk>true</b:TransacaoOk>
<a:SMPCancelada>true</a:SMPCancelada></x:Retorno>)"));
}

TEST_F(OtherServicesWire, AnEndorsementByFieldsSendsThemInTheServicesOrder)
{
    // usuario, senha and codatm, then the 46 transport fields, as the service lists them.
    const char* const fields[] = {
        "usuario", "senha", "codatm", "Serie", "Numero", "UFOrigem", "UFDestino", "Urbano", "TipoMercadoria",
        "ValorMercadoria", "Placa", "CodigoLiberacao", "CPFMotorista", "CNPJEmissor", "OCD", "IC", "RI", "TranspProprio",
        "DataEmissao", "TipoDocto", "TipoTransporte", "TipoMovimento", "TaxaRCFDC", "PercursoComplementar",
        "PercursoComplementarTransporte", "PercursoComplementarUFOrigem", "PercursoComplementarUFDestino", "RGMotorista",
        "Ramo", "Filial", "Rastreado", "Escolta", "Observacoes", "ValorContainner", "ValorAcessorios", "MeiosProprios",
        "DataEmbarque", "ValorFrete", "ValorDespesas", "ValorImpostos", "ValorLucrosEsperados", "ValorAvarias",
        "CodigoDaMercadoria", "HoraEmbarque", "CEPOrigem", "CEPDestino", "CNPJDDR", "MercadoriaNova", "TipoDeViagem"};
    // Guards the list itself: 3 + 46 = 49. A name dropped from it would otherwise shift the values
    // after it.
    ASSERT_EQ(std::size(fields), 49u);
    std::vector<soap::Argument> args;
    QByteArray expected = R"(<NS1:averbaATM xmlns:NS1="urn:ATMWebSvr">)";
    for (const char* f : fields) {
        // Each field carries a value of its own, so that two fields changing places shows.
        const QString value = QLatin1String(f) + u"-v"_s;
        // The arguments and the expected XML are built in the same pass, so position n in one
        // always matches position n in the other. Serie, for instance, is sent as Serie-v. A wrong
        // order in the registered operation would put that value under another element name.
        args.emplace_back(value);
        expected += "<" + QByteArray(f) + R"( xsi:type="xsd:string">)" + value.toUtf8() + "</" + QByteArray(f) + ">";
    }
    expected += "</NS1:averbaATM>";
    const QByteArray answer = rpcEnvelope(R"(<NS1:averbaATMResponse xmlns:NS1="urn:ATMWebSvr"><return xsi:type="xsd:string">Averbado</return></NS1:averbaATMResponse>)");
    LoopbackHttpServer server({{200, "text/xml; charset=ISO-8859-1", answer}});
    const soap::PortClient client(u"ATMWebSvrPortType"_s, server.url(u"/webservice.php"_s));
    const soap::Reply reply = client.call(u"averbaATM", args);
    EXPECT_EQ(std::get<QString>(reply.value), u"Averbado");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.value("soapaction"), "\"urn:ATMWebSvr#averbaATM\"");
    // The element order matters in this comparison, since the order is what the test is about.
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(rpcEnvelope(expected)));
}

TEST_F(OtherServicesWire, ALargeSchemaDocumentIsKeptWhole)
{
    // Far larger than the slices the reader takes the body in.
    QByteArray schema = R"(<xs:schema id="NewDataSet" xmlns:xs="http://www.w3.org/2001/XMLSchema">)";
    // Each round adds 43 fixed characters and the digits of i, which makes roughly 187,000 bytes
    // in all.
    for (int i = 0; i < 4000; ++i)
        schema += R"(<xs:element name="Campo)" + QByteArray::number(i) + R"(" type="xs:string"/>)";
    schema += "</xs:schema>";
    const QByteArray ns = "http://sivirafull.invalid/sivirafull/Service.asmx";
    const QByteArray answer = docEnvelope(R"(<sgrAdicionarProgramacaoResponse xmlns=")" + ns + R"("><sgrAdicionarProgramacaoResult>
<ReturnID>31</ReturnID><ReturnDataset>)" + schema + R"(</ReturnDataset></sgrAdicionarProgramacaoResult></sgrAdicionarProgramacaoResponse>)");
    // Keeps the premise true: the body must exceed 131,072 bytes, or the test would pass without
    // exercising a document that spans several slices.
    ASSERT_GT(answer.size(), 2 * 64 * 1024);
    // The reader is used directly, so port and operation must be named here for it to know which
    // result type to build.
    const auto result = soap::MessageReader().response(answer, u"SiviraFullWebServiceSoap", u"sgrAdicionarProgramacao");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->integer(u"ReturnID"), 31);
    const soap::RemotableValue* dataset = result->value(u"ReturnDataset");
    ASSERT_TRUE(dataset);
    // Compares the whole schema, so a piece lost or doubled at a slice boundary shows up.
    EXPECT_EQ(canonicalXml(dataset->text(u"schema").toUtf8()), canonicalXml(schema));
}

} // namespace
