// Requests and responses of the NF-e, CT-e and MDF-e ports over the loopback
// server, against XML written from their tables.
#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XsDecimal.h"
#include "services/fiscal/WSMDFe.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/XmlCanonical.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

// Registers before creating, so the type name can be looked up even when a test starts with this
// helper. The caller owns the returned object.
std::unique_ptr<RemotableValue> make(const char* type)
{
    registerWSMDFe();
    return RemotableValue::create(QString::fromLatin1(type));
}

// Builds the expected request around a body that has to declare its own prefixes, except s and i.
// Tests pass both this text and the captured request through canonicalXml, so the indentation used
// here need not match what the client sends.
QByteArray requestEnvelope(const QByteArray& body)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>)"
        + body + "</s:Body></s:Envelope>";
}

// The body of a response to `op` whose result element holds `content`.
QByteArray response(const QByteArray& op, const QByteArray& content)
{
    // The operation name forms both wrappers: BuscarMDFes gives BuscarMDFesResponse with
    // BuscarMDFesResult inside. The prefixes a, i, m, p and b are declared on the result element,
    // so the content can use them without declaring them again.
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)" + op
        + R"(Response xmlns="http://tempuri.org/"><)" + op
        + R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/ZUR.WebService"
           xmlns:i="http://www.w3.org/2001/XMLSchema-instance"
           xmlns:m="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe"
           xmlns:p="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas"
           xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays">)"
        + content + "</" + op + "Result></" + op + "Response></s:Body></s:Envelope>";
}

// The fixed seed makes the bytes the same on every run, so a failure can be repeated. The array
// may start uninitialized because the loop overwrites every byte with a value from 0 to 255.
QByteArray bytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(20261215);
    for (char& c : b)
        c = char(gen.bounded(256));
    return b;
}

// For arrays of records only: std::get throws if the item is held as another alternative, but the
// cast to RemotableValue is not checked. The reference points into the array and must not outlive
// it.
const RemotableValue& at(const SoapArray& a, size_t i)
{
    return *static_cast<const RemotableValue*>(std::get<std::unique_ptr<Remotable>>(a.at(i)).get());
}

} // namespace

TEST(FiscalPorts, UploadsCarryTheStreamAsBase64InOneElement)
{
    registerWSMDFe();
    // The length is 3145729 bytes. Base64 takes three bytes at a time, and 3145728 divides by
    // three, so one byte is left over and the text ends in two equals signs.
    const QByteArray file = bytes(3 * 1024 * 1024 + 1); // a length that needs base64 padding
    // The cases cover all three ports with a large file, binary data, an empty stream and text
    // with multi-byte characters. The explicit length 8 takes in exactly the PNG signature,
    // without the literal's terminating zero.
    const struct {
        const char16_t* port;
        const char* operation;
        const char* parameter;
        QByteArray stream;
    } cases[] = {
        {u"INFe", "EnviarArquivoXMLNFe", "arquivo", file},
        {u"INFe", "EnviarStreamImagemCanhoto", "imagem", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {u"ICTe", "EnviarArquivoXMLCTe", "arquivo", QByteArray()},
        {u"IMDFe", "EnviarArquivoXMLMDFe", "arquivo", QByteArray("<MDFe versao=\"3.00\">ção</MDFe>")},
    };
    // The replies are queued in the order of the cases, since each one names the operation it
    // answers and must meet the matching call.
    std::vector<LoopbackHttpServer::Reply> replies;
    for (const auto& c : cases)
        replies.push_back({200, "text/xml; charset=utf-8",
                           response(c.operation, "<a:Objeto>recebido</a:Objeto><a:Status>true</a:Status>")});
    LoopbackHttpServer server(std::move(replies));
    for (const auto& c : cases) {
        // A client is bound to one port, so each case needs its own. All of them talk to the same
        // server, which collects the requests for the checks below.
        const PortClient client(QString::fromUtf16(c.port), server.url(u"/Servico.svc"_s));
        const Argument args[] = {c.stream};
        const auto result = client.invoke(QString::fromLatin1(c.operation), args);
        ASSERT_NE(result, nullptr) << c.operation;
        EXPECT_EQ(result->text(u"Objeto"), u"recebido"_s);
    }
    const auto requests = server.requests();
    // The checks below pair requests[i] with cases[i], so a missing or additional request has to
    // end the test here.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& c = cases[i];
        const QByteArray op(c.operation), param(c.parameter);
        // An empty stream is still a value: its element must be present and empty, not left out.
        // The absent stream in the next test is refused instead.
        const QByteArray element = c.stream.isEmpty() ? "<t:" + param + "/>"
                                                      : "<t:" + param + ">" + c.stream.toBase64() + "</t:" + param + ">";
        EXPECT_EQ(canonicalXml(requests[i].body),
                  canonicalXml(requestEnvelope("<t:" + op + " xmlns:t=\"http://tempuri.org/\">" + element + "</t:" + op + ">")))
            << c.operation;
        EXPECT_EQ(requests[i].headers.value("soapaction"),
                  "\"http://tempuri.org/" + QString::fromUtf16(c.port).toLatin1() + "/" + op + "\"");
    }
    // Cuts the base64 text out of the raw body and decodes it, independently of canonicalXml. The
    // marker arquivo> is 8 characters long, so if it starts at 200 and the next closing tag at
    // 220, the text starts at 208 and is 12 long. Leaving the prefix out of the marker makes the
    // check independent of the one the client chose.
    EXPECT_EQ(QByteArray::fromBase64(requests[0].body.mid(requests[0].body.indexOf("arquivo>") + 8,
                                                         requests[0].body.indexOf("</", requests[0].body.indexOf("arquivo>")) -
                                                             requests[0].body.indexOf("arquivo>") - 8)),
              file);
}

TEST(FiscalPorts, AStreamPastTheLimitOrAbsentIsRefusedBeforeAnythingIsSent)
{
    registerWSMDFe();
    QUrl nowhere;
    {
        // The server is gone at the end of this block, so the address leads nowhere. A client that
        // tried to send would get a transport error instead of the expected refusal.
        LoopbackHttpServer closed({});
        nowhere = closed.url(u"/Servico.svc"_s);
    }
    WriteLimits limits;
    limits.maxStreamBytes = 1024 * 1024;
    const PortClient client(u"INFe"_s, nowhere, {}, {}, limits);
    // The first stream is one byte over: 1024 * 1024 + 1 is 1048577 against a limit of 1048576.
    // The second holds no value at all, which is a different refusal from an empty stream. Both
    // messages must name the parameter and the operation.
    const struct {
        Argument stream;
        const char* message;
    } cases[] = {
        {bytes(1024 * 1024 + 1), "parameter 'arquivo' of 'EnviarXMLNotaFiscal' holds 1048577 bytes, more than the limit of 1048576"},
        {std::monostate{}, "parameter 'arquivo' of 'EnviarXMLNotaFiscal' has no value and is not nillable"},
    };
    // The same on both ways of calling: the client's limit holds for each.
    for (const bool whole : {false, true}) {
        for (const auto& c : cases) {
            try {
                const Argument args[] = {c.stream};
                if (whole)
                    (void)client.call(u"EnviarXMLNotaFiscal", args);
                else
                    (void)client.invoke(u"EnviarXMLNotaFiscal", args);
                // Reached only when the call returned without throwing, which would mean the
                // argument was accepted.
                ADD_FAILURE() << "sent: " << c.message;
            } catch (const SoapTransportError& e) {
                // This handler comes before the one for SoapError, so a failed send is reported as
                // such and not as a mere difference in the message text.
                ADD_FAILURE() << "got as far as the transport: " << e.what();
            } catch (const SoapError& e) {
                EXPECT_STREQ(e.what(), c.message) << (whole ? "call" : "invoke");
            }
        }
    }
    // A stream at the limit goes.
    const Argument atLimit[] = {bytes(1024 * 1024)};
    EXPECT_NO_THROW((void)MessageWriter(soapTypeRegistry(), soapPortRegistry(), limits)
                        .request(u"INFe", u"EnviarXMLNotaFiscal", atLimit));
}

// Sends two kinds of argument, single records and an array of records, with an enumeration and a
// decimal among their fields, and compares the whole request with XML written out by hand.
TEST(FiscalPorts, RecordsArraysAndAnEnumerationGoAsTheTablesSay)
{
    registerWSMDFe();
    auto protocolo = make("Protocolos");
    protocolo->setInteger(u"protocoloIntegracaoCarga", 77);
    SoapArray tokens;
    auto token = make("TokenNF");
    token->setText(u"Token", u"tok-1"_s);
    // The array stores its items as pointers to the base class Remotable, hence the conversion.
    // The move hands the record over to the array, so its fields have to be set before this line
    // and token must not be used after it.
    tokens.emplace_back(std::unique_ptr<Remotable>(std::move(token)));
    auto token2 = make("TokenNF");
    // Only the enumeration is set on this record and only the text on the first one, so the
    // expected XML shows that fields without a value are left out.
    token2->setEnum(u"TipoNotaFiscalIntegrada", u"RemessaPallet");
    tokens.emplace_back(std::unique_ptr<Remotable>(std::move(token2)));
    auto averbacao = make("Averbacao");
    averbacao->setText(u"NomeSeguradora", u"Seguradora São João"_s);
    auto vale = make("ValePedagio");
    vale->setInteger(u"QuantidadeEixos", 6);
    vale->setEnum(u"TipoCompra", u"Tag");
    (void)vale->setObject(u"ValorValePedagio", std::make_unique<XsDecimal>(u"123.4500"_s));
    // The arguments hold plain pointers and own nothing, so the records and the array must stay
    // alive until invoke has returned. The casts turn each record into the base pointer type that
    // an argument accepts.
    const Argument args[] = {static_cast<const Remotable*>(protocolo.get()), &tokens,
                             static_cast<const Remotable*>(averbacao.get()), static_cast<const Remotable*>(vale.get())};

    LoopbackHttpServer server({{200, "text/xml; charset=utf-8",
                                response("IntegrarNotasFiscaisComAverbacaoeValePedagio",
                                         "<a:Objeto>true</a:Objeto><a:Status>true</a:Status>")}});
    const PortClient client(u"INFe"_s, server.url(u"/NFe.svc"_s));
    const auto result = client.invoke(u"IntegrarNotasFiscaisComAverbacaoeValePedagio", args);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->boolean(u"Objeto"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.value("soapaction"),
              "\"http://tempuri.org/INFe/IntegrarNotasFiscaisComAverbacaoeValePedagio\"");
    // The order of the children matters as well as their content. Each array item is wrapped in
    // TokenNF in the namespace of its own type, not in that of the operation, and the decimal
    // keeps its trailing zeros: 123.4500 goes out as it was given.
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(requestEnvelope(R"(
        <t:IntegrarNotasFiscaisComAverbacaoeValePedagio xmlns:t="http://tempuri.org/"
            xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"
            xmlns:n="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe"
            xmlns:e="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga"
            xmlns:v="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.MDFe">
          <t:protocolo><c:protocoloIntegracaoCarga>77</c:protocoloIntegracaoCarga></t:protocolo>
          <t:TokensXMLNotasFiscais><n:TokenNF><n:Token>tok-1</n:Token></n:TokenNF>
            <n:TokenNF><n:TipoNotaFiscalIntegrada>RemessaPallet</n:TipoNotaFiscalIntegrada></n:TokenNF></t:TokensXMLNotasFiscais>
          <t:Averbacao><e:NomeSeguradora>Seguradora São João</e:NomeSeguradora></t:Averbacao>
          <t:ValePedagio><v:QuantidadeEixos>6</v:QuantidadeEixos><v:TipoCompra>Tag</v:TipoCompra>
            <v:ValorValePedagio>123.4500</v:ValorValePedagio></t:ValePedagio>
        </t:IntegrarNotasFiscaisComAverbacaoeValePedagio>)")));
}

TEST(FiscalPorts, APageOfRecordsAnEnumerationResultAndAFaultReadBack)
{
    registerWSMDFe();
    // Taken after registration and before the block below, so the comparison at the end concerns
    // only objects created by the calls in between.
    const long base = DataContext::liveObjects();
    {
        // Three replies for three calls: a page of two records, an enumeration as the result, and
        // a fault sent with status 500. The last two answer the same operation, so the same call
        // succeeds first and then throws.
        LoopbackHttpServer server({
            {200, "text/xml; charset=utf-8",
             response("BuscarMDFes", R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens>
                <m:MDFe><m:Chave>35261200000000000000580010000000011000000019</m:Chave>
                  <m:ChavesDeCTe><b:string>CTE-1</b:string><b:string>CTE-2</b:string></m:ChavesDeCTe>
                  <m:DataAutorizacao>2026-12-15T09:10:11-03:00</m:DataAutorizacao><m:Numero>1</m:Numero>
                  <m:ProtocolosDeCTe/><m:StatusMDFe>Autorizado</m:StatusMDFe>
                  <m:TransportadoraEmitente><p:CNPJ>00000000000191</p:CNPJ><p:RazaoSocial>Transportes Ávila</p:RazaoSocial></m:TransportadoraEmitente>
                  <m:XML i:nil="true"/></m:MDFe>
                <m:MDFe><m:Numero>2</m:Numero></m:MDFe>
                </a:Itens><a:NumeroTotalDeRegistro>41</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>)")},
            {200, "text/xml; charset=utf-8",
             response("ConsultaStatusMDFePorChaveCTe", "<a:Objeto>Encerrado</a:Objeto><a:Status>true</a:Status>")},
            {500, "text/xml; charset=utf-8", R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>
                <s:Fault><faultcode>s:Client</faultcode><faultstring>Chave inválida</faultstring></s:Fault></s:Body></s:Envelope>)"},
        });
        const PortClient mdfe(u"IMDFe"_s, server.url(u"/MDFe.svc"_s));
        // The enumeration is passed by number and written by name: EnumValue{2} must appear in the
        // request as XML. The two zero-based paging values must be sent even though the first of
        // them is 0.
        const Argument buscar[] = {qint64(900), EnumValue{2}, qint64(0), qint64(50)};
        const auto page = mdfe.invoke(u"BuscarMDFes", buscar);
        ASSERT_NE(page, nullptr);
        // This pointer and the array reference below point into page, which owns the whole result
        // and so has to outlive them.
        const RemotableValue* paginacao = page->value(u"Objeto");
        ASSERT_NE(paginacao, nullptr);
        // The total is read as sent, 41, and is independent of the two records this page carries.
        EXPECT_EQ(paginacao->integer(u"NumeroTotalDeRegistro"), 41);
        const SoapArray& itens = paginacao->array(u"Itens");
        ASSERT_EQ(itens.size(), 2u);
        EXPECT_EQ(at(itens, 0).array(u"ChavesDeCTe").size(), 2u);
        // An empty element and a missing one are told apart. ProtocolosDeCTe arrives empty, so it
        // counts as specified with no items. XML arrives as nil, and the second record has no
        // ChavesDeCTe, so neither of these is specified.
        EXPECT_TRUE(at(itens, 0).isSpecified(u"ProtocolosDeCTe"));
        EXPECT_TRUE(at(itens, 0).array(u"ProtocolosDeCTe").empty());
        EXPECT_EQ(at(itens, 0).enumName(u"StatusMDFe"), u"Autorizado"_s);
        EXPECT_EQ(at(itens, 0).value(u"TransportadoraEmitente")->text(u"RazaoSocial"), u"Transportes Ávila"_s);
        EXPECT_FALSE(at(itens, 0).isSpecified(u"XML"));
        EXPECT_FALSE(at(itens, 1).isSpecified(u"ChavesDeCTe"));
        EXPECT_EQ(at(itens, 1).integer(u"Numero"), 2);

        const Argument chave[] = {u"35261200000000000000570010000000011000000010"_s};
        const auto status = mdfe.invoke(u"ConsultaStatusMDFePorChaveCTe", chave);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->enumName(u"Objeto"), u"Encerrado"_s);
        // The fault must surface as SoapFault with its text decoded, although the HTTP status is
        // 500. An exception of another type would leave this block and fail the test.
        try {
            (void)mdfe.invoke(u"ConsultaStatusMDFePorChaveCTe", chave);
            ADD_FAILURE() << "no fault";
        } catch (const SoapFault& f) {
            EXPECT_EQ(f.faultString(), u"Chave inválida"_s);
        }
        const auto requests = server.requests();
        // The call that ended in a fault was sent too, so three requests are expected. The third
        // body is not compared, as it comes from the same operation and argument as the second.
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(requestEnvelope(R"(
            <t:BuscarMDFes xmlns:t="http://tempuri.org/"><t:protocoloIntegracaoCarga>900</t:protocoloIntegracaoCarga>
            <t:tipoDocumentoRetorno>XML</t:tipoDocumentoRetorno><t:inicio>0</t:inicio><t:limite>50</t:limite></t:BuscarMDFes>)")));
        EXPECT_EQ(canonicalXml(requests[1].body), canonicalXml(requestEnvelope(R"(
            <t:ConsultaStatusMDFePorChaveCTe xmlns:t="http://tempuri.org/">
            <t:chaveCTe>35261200000000000000570010000000011000000010</t:chaveCTe></t:ConsultaStatusMDFePorChaveCTe>)")));
    }
    // By now the client, the results and their nested records have gone out of scope, so a count
    // above the baseline means that some object was not released.
    EXPECT_EQ(DataContext::liveObjects(), base);
}

// The cargo port's answer to a call of the NF-e port is no empty result of that call: its
// result element would be missing and the call would read as having answered nothing.
TEST(FiscalPorts, AnAnswerForAnotherOperationIsRefused)
{
    registerWSMDFe();
    // The first reply is well formed and even reports success, but its wrapper belongs to
    // BuscarListaReciboValePedagio. Only the name of that wrapper shows that it does not answer
    // the call made below.
    LoopbackHttpServer server({
        {200, "text/xml; charset=utf-8",
         response("BuscarListaReciboValePedagio", "<a:Objeto><b:string>RECIBO-1</b:string></a:Objeto><a:Status>true</a:Status>")},
        {200, "text/xml; charset=utf-8", response("SolicitarNotasFiscais", "<a:Objeto>true</a:Objeto><a:Status>true</a:Status>")},
    });
    const PortClient nfe(u"INFe"_s, server.url(u"/NFe.svc"_s));
    const Argument protocolo[] = {qint64(900)};
    try {
        (void)nfe.invoke(u"SolicitarNotasFiscais", protocolo);
        ADD_FAILURE() << "another operation's answer was read";
    } catch (const SoapReadError& e) {
        // The message has to give both wrapper names, the one received and the one expected, so
        // that a mixed-up answer can be traced.
        EXPECT_STREQ(e.what(), "SOAP response: the answer is 'BuscarListaReciboValePedagioResponse', not "
                               "'SolicitarNotasFiscaisResponse'");
    }
    // The operation's own answer is read.
    const auto own = nfe.invoke(u"SolicitarNotasFiscais", protocolo);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->boolean(u"Objeto"));
}
