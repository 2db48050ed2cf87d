/*
 * Checks that calls to the ICargas port produce the expected SOAP envelopes and that replies come
 * back as values, faults or errors. Table-driven cases pass arguments straight to MessageWriter
 * and compare the body with hand-written XML, while the end-to-end tests send through PortClient
 * to a LoopbackHttpServer that hands out queued replies and records what it received. A final
 * sweep builds arguments and replies from the registered type information for each operation of
 * the port. Arguments hold raw pointers to objects and arrays, so each test keeps the pointed-to
 * values alive until the request has been built. Each test calls cargotest::registered() before it
 * touches the registries.
 */
#include "platform/soap/MessageWriter.h"
#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include "tests/services/cargo/CargoFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/XmlCanonical.h"
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;
using cargotest::make;

namespace {

// Opens the envelope and leaves Body unclosed; tail closes it. The prefixes i, c and arr are bound
// here so the expected bodies can use them without declarations, whereas the t prefix is declared
// by each body on its own operation element.
const char* const head = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:i="http://www.w3.org/2001/XMLSchema-instance"
    xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento"
    xmlns:arr="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><s:Body>)";
const char* const tail = "</s:Body></s:Envelope>";

QByteArray expected(const char* body) { return QByteArray(head) + body + tail; }

// Gives four optional members exactly the value they would have by default. Setting a member is
// what makes its element appear: the expected XML holds false, 0, the first enumeration name and
// an empty MotivoCancelamento, while the same type left untouched gives an empty
// envioCancelamentoCarga. The null QString counts as a set text and becomes an empty element, not
// a missing one.
std::unique_ptr<RemotableValue> cancelamentoComPadroes()
{
    auto v = make("EnvioCancelamentoCarga");
    v->setInteger(u"ProtocoloCarga", 0);
    v->setBoolean(u"DuplicarCarga", false);
    v->setEnumIndex(u"Situacao", 0);
    v->setText(u"MotivoCancelamento", QString());
    return v;
}

// Fills the type with a nested array, a nested record, dates, texts and enumerations. The setters
// run in a different order from the elements in the expected XML, so the case also shows that the
// output order comes from the type's registration and not from the order of assignment.
std::unique_ptr<RemotableValue> cancelamentoPreenchido()
{
    auto v = make("EnvioCancelamentoCarga");
    auto averbacao = make("EnvioCancelamentoAverbacaoCTe");
    averbacao->setText(u"ChaveCTe", u"35261200000000000000570010000000011000000010"_s);
    averbacao->setEnum(u"Status", u"Sucesso");
    (void)averbacao->setObject(u"DataRetorno", std::make_unique<XsDateTime>(u"2026-12-15T08:30:00"_s));
    SoapArray averbacoes;
    // The array element must be a pointer to the base Remotable, so ownership is converted as it
    // is moved in. averbacao is null afterwards, which is why its members are set before this
    // step.
    averbacoes.emplace_back(std::unique_ptr<Remotable>(std::move(averbacao)));
    (void)v->setArray(u"AverbacaoCTes", std::move(averbacoes));
    (void)v->setObject(u"DataCancelamento", std::make_unique<XsDateTime>(u"2026-12-15T10:00:00"_s));
    auto justificativa = make("JustificativaCancelamento");
    justificativa->setInteger(u"Codigo", 7);
    justificativa->setText(u"CodigoIntegradao", u"J7"_s);
    (void)v->setObject(u"JustificativaCancelamento", std::move(justificativa));
    v->setText(u"MotivoCancelamento", u"Cliente desistiu"_s);
    v->setEnum(u"SituacaoCargaNoCancelamento", u"EmTransporte");
    v->setInteger(u"ProtocoloCarga", 991);
    return v;
}

// One row of the request table. args is a function, not a ready vector, because the test calls it
// once per locale and because values built with make are then created inside the test body, after
// registration. The returned arguments may point at objects, so the function has to leave those
// somewhere that outlives its own return, in a static or in g_held.
struct Golden {
    const char* what;
    const char16_t* operation;
    std::function<std::vector<Argument>()> args;
    const char* body;
};

} // namespace

class ICargasRequest : public ::testing::TestWithParam<Golden> {};

TEST_P(ICargasRequest, IsTheDocumentLiteralMessage)
{
    cargotest::registered();
    const Golden& g = GetParam();
    // Each row runs twice, first under the default locale and then under the Brazilian one.
    // Brazilian formatting writes a decimal comma, so a writer that followed the locale would turn
    // 1500.75 into 1500,75 and fail on the second pass.
    for (bool brazil : {false, true}) {
        // The optional delays construction to the second pass and destroys the locale object at
        // the end of that iteration, so it does not reach into later tests.
        std::optional<cargotest::BrazilianLocale> locale;
        if (brazil)
            locale.emplace();
        const std::vector<Argument> args = g.args();
        const SoapRequest r = MessageWriter().request(u"ICargas", g.operation, args);
        // Both sides go through canonicalXml because the expected text uses its own prefixes, line
        // breaks and indentation, which a byte comparison with the written body would reject.
        EXPECT_EQ(canonicalXml(r.body), canonicalXml(expected(g.body))) << g.what << (brazil ? " (pt_BR)" : "");
        EXPECT_EQ(r.soapAction, u"http://tempuri.org/ICargas/"_s + QString::fromUtf16(g.operation));
        EXPECT_EQ(r.contentType, "text/xml; charset=utf-8");
    }
}

// Owners for the three cases whose argument is a pointer to a value made in a lambda. Each case
// has its own slot, and the second locale pass replaces the value there after the first pass has
// dropped its arguments. A local owner in the lambda would leave the argument dangling.
static std::unique_ptr<RemotableValue> g_held[3];

// The table is expanded before any test body runs, so the rows hold lambdas that call make later,
// not values. Tests are named by index because the descriptions contain spaces, which googletest
// does not accept in a parameter name; inserting a row therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Golden, ICargasRequest,
    ::testing::Values(
        Golden{"int and nillable text", u"EncerrarCarga",
               [] { return std::vector<Argument>{qint64(42), u"Fim da viagem"_s}; },
               R"(<t:EncerrarCarga xmlns:t="http://tempuri.org/"><t:protocoloIntegracaoCarga>42</t:protocoloIntegracaoCarga>
                  <t:ObservacaoEncerramento>Fim da viagem</t:ObservacaoEncerramento></t:EncerrarCarga>)"},
        Golden{"no parameters", u"BuscarCargasPorTransportador", [] { return std::vector<Argument>{}; },
               R"(<t:BuscarCargasPorTransportador xmlns:t="http://tempuri.org/"/>)"},
        Golden{"array of int", u"AgruparCargas",
               [] {
                   // Static because the argument carries the array's address out of the lambda.
                   // The array then survives between the two locale passes, so it has to be
                   // emptied first: without clear the second pass would send 10, 20, 10, 20.
                   static SoapArray ids;
                   ids.clear();
                   ids.emplace_back(qint64(10));
                   ids.emplace_back(qint64(20));
                   return std::vector<Argument>{&ids};
               },
               R"(<t:AgruparCargas xmlns:t="http://tempuri.org/"><t:ProtocoloCargas>
                  <arr:int>10</arr:int><arr:int>20</arr:int></t:ProtocoloCargas></t:AgruparCargas>)"},
        Golden{"enumeration and decimal", u"AverbarCarga",
               [] {
                   // The argument points at this decimal, so it must outlive the lambda.
                   // EnumValue{1} below selects by position, and position 1 comes out as the name
                   // Provisoria, not as a number.
                   static XsDecimal valor(u"1500.75"_s);
                   return std::vector<Argument>{qint64(1), qint64(2), u"BK-1"_s, qint64(3), u"OS-9"_s, EnumValue{1},
                                                static_cast<const Remotable*>(&valor)};
               },
               R"(<t:AverbarCarga xmlns:t="http://tempuri.org/"><t:protocoloIntegracaoCarga>1</t:protocoloIntegracaoCarga>
                  <t:codigoBooking>2</t:codigoBooking><t:numeroBooking>BK-1</t:numeroBooking>
                  <t:codigoOrdemServico>3</t:codigoOrdemServico><t:numeroOrgemServico>OS-9</t:numeroOrgemServico>
                  <t:forma>Provisoria</t:forma><t:novoValorMercadoria>1500.75</t:novoValorMercadoria></t:AverbarCarga>)"},
        Golden{"optional elements unset", u"EnviarCancelamentoCarga",
               [] {
                   // No member is set, so the record goes out as an empty element with no
                   // children. This is the counterpart of the next case, which sets members to
                   // their defaults and gets elements for them.
                   g_held[0] = make("EnvioCancelamentoCarga");
                   return std::vector<Argument>{static_cast<const Remotable*>(g_held[0].get())};
               },
               R"(<t:EnviarCancelamentoCarga xmlns:t="http://tempuri.org/"><t:envioCancelamentoCarga/></t:EnviarCancelamentoCarga>)"},
        Golden{"optional elements set to their default", u"EnviarCancelamentoCarga",
               [] {
                   g_held[1] = cancelamentoComPadroes();
                   return std::vector<Argument>{static_cast<const Remotable*>(g_held[1].get())};
               },
               R"(<t:EnviarCancelamentoCarga xmlns:t="http://tempuri.org/"><t:envioCancelamentoCarga>
                  <c:DuplicarCarga>false</c:DuplicarCarga><c:MotivoCancelamento/>
                  <c:ProtocoloCarga>0</c:ProtocoloCarga><c:Situacao>AgConfirmacao</c:Situacao>
                  </t:envioCancelamentoCarga></t:EnviarCancelamentoCarga>)"},
        Golden{"optional elements set", u"EnviarCancelamentoCarga",
               [] {
                   g_held[2] = cancelamentoPreenchido();
                   return std::vector<Argument>{static_cast<const Remotable*>(g_held[2].get())};
               },
               R"(<t:EnviarCancelamentoCarga xmlns:t="http://tempuri.org/"><t:envioCancelamentoCarga>
                  <c:AverbacaoCTes><c:EnvioCancelamentoAverbacaoCTe>
                    <c:ChaveCTe>35261200000000000000570010000000011000000010</c:ChaveCTe>
                    <c:DataRetorno>2026-12-15T08:30:00</c:DataRetorno><c:Status>Sucesso</c:Status>
                  </c:EnvioCancelamentoAverbacaoCTe></c:AverbacaoCTes>
                  <c:DataCancelamento>2026-12-15T10:00:00</c:DataCancelamento>
                  <c:JustificativaCancelamento><c:Codigo>7</c:Codigo><c:CodigoIntegradao>J7</c:CodigoIntegradao></c:JustificativaCancelamento>
                  <c:MotivoCancelamento>Cliente desistiu</c:MotivoCancelamento>
                  <c:ProtocoloCarga>991</c:ProtocoloCarga>
                  <c:SituacaoCargaNoCancelamento>EmTransporte</c:SituacaoCargaNoCancelamento>
                  </t:envioCancelamentoCarga></t:EnviarCancelamentoCarga>)"},
        Golden{"nillable Boolean", u"BuscarCargasPorTransportadorV2",
               [] { return std::vector<Argument>{true}; },
               R"(<t:BuscarCargasPorTransportadorV2 xmlns:t="http://tempuri.org/">
                  <t:naoRetornarCargasComplementares>true</t:naoRetornarCargasComplementares>
                  </t:BuscarCargasPorTransportadorV2>)"},
        Golden{"misspelt wire names", u"InformarSinitroAvariaCarga",
               [] { return std::vector<Argument>{qint64(5), qint64(0), u""_s, qint64(0), u"OS"_s, u"CHAVE"_s}; },
               R"(<t:InformarSinitroAvariaCarga xmlns:t="http://tempuri.org/"><t:protocoloIntegracaoCarga>5</t:protocoloIntegracaoCarga>
                  <t:codigoBooking>0</t:codigoBooking><t:numeroBooking/><t:codigoOrdemServico>0</t:codigoOrdemServico>
                  <t:numeroOrgemServico>OS</t:numeroOrgemServico><t:chaveCTe>CHAVE</t:chaveCTe></t:InformarSinitroAvariaCarga>)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The lookup ignores case, but the spelling that goes on the wire is the registered one:
// encerrarCARGA finds EncerrarCarga, and both the action and the operation element use the latter.
// The service sees nothing of the caller's spelling.
TEST(ICargas, OperationNamesAreFoundWhateverTheirCaseButSentAsWritten)
{
    cargotest::registered();
    const Argument args[] = {qint64(1), u"x"_s};
    const SoapRequest r = MessageWriter().request(u"ICargas", u"encerrarCARGA", args);
    EXPECT_EQ(r.soapAction, u"http://tempuri.org/ICargas/EncerrarCarga"_s);
    // The leading colon and the closing bracket pin the whole qualified name, as it stands in the
    // end tag, without depending on which prefix the writer picks.
    EXPECT_TRUE(r.body.contains(":EncerrarCarga>")) << r.body.toStdString();
    EXPECT_FALSE(r.body.contains("encerrarCARGA"));
    EXPECT_EQ(soapPortRegistry().soapAction(u"ICargas", u"GerarEncaixeRetira"),
              u"http://tempuri.org/ICargas/GerarEncaixeRetira"_s);
}

// Makes the same call three times and gets a result, a SOAP fault and a plain HTTP error in turn.
// Nothing in the calls differs, so the outcome depends purely on the reply.
TEST(ICargas, EndToEndAgainstALoopbackServer)
{
    cargotest::registered();
    const QByteArray ok = cargotest::envelope(R"(<EncerrarCargaResponse xmlns="http://tempuri.org/">
        <EncerrarCargaResult xmlns:a="http://schemas.datacontract.org/2004/07/ZUR.WebService"
          xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
        <a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>15/12/2026 10:00:00</a:DataRetorno>
        <a:Mensagem i:nil="true"/><a:Objeto>true</a:Objeto><a:Status>true</a:Status>
        </EncerrarCargaResult></EncerrarCargaResponse>)");
    const QByteArray fault = cargotest::envelope(R"(<s:Fault><faultcode>s:Client</faultcode>
        <faultstring xml:lang="pt-BR">Token inválido</faultstring></s:Fault>)");
    const QByteArray html = "<html><head><title>500 Internal Server Error</title></head><body>Erro</body></html>";
    // Replies are used up in list order, one per call, so this order has to match the sequence of
    // invocations below. The second and third share status 500 and differ in content: the XML with
    // a Fault surfaces as SoapFault, the HTML page as SoapHttpError.
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", ok},
                               {500, "text/xml; charset=utf-8", fault},
                               {500, "text/html", html}});
    const PortClient client(u"ICargas"_s, server.url(u"/Cargas.svc"_s));
    const Argument args[] = {qint64(42), u"Fim da viagem"_s};

    const auto result = client.invoke(u"EncerrarCarga", args);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->integer(u"CodigoMensagem"), 200);
    EXPECT_EQ(result->text(u"DataRetorno"), u"15/12/2026 10:00:00"_s);
    // Mensagem was present in the reply but marked nil, and a nil element reads as a member
    // without a value.
    EXPECT_FALSE(result->isSpecified(u"Mensagem"));
    EXPECT_TRUE(result->boolean(u"Objeto"));
    EXPECT_TRUE(result->boolean(u"Status"));

    try {
        client.invoke(u"EncerrarCarga", args);
        // Reached when invoke returns normally. Without this line a fault that went unnoticed
        // would let the test pass.
        ADD_FAILURE() << "no fault";
    } catch (const SoapFault& f) {
        // The code keeps its prefix as sent, s:Client and not Client.
        EXPECT_EQ(f.faultCode(), u"s:Client"_s);
        EXPECT_EQ(f.faultString(), u"Token inválido"_s);
    }
    try {
        client.invoke(u"EncerrarCarga", args);
        ADD_FAILURE() << "no HTTP error";
    } catch (const SoapHttpError& e) {
        EXPECT_EQ(e.status(), 500);
        EXPECT_EQ(e.contentType(), u"text/html"_s);
        EXPECT_TRUE(e.bodyExcerpt().contains(u"500 Internal Server Error"_s));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(u"Fim da viagem"_s)); // never the request
    }

    const auto requests = server.requests();
    // Fatal on purpose of the loop below: the calls that ended in exceptions must have been sent
    // too, and with fewer recorded requests the per-request checks would simply run less often.
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/Cargas.svc");
        EXPECT_EQ(r.headers.value("content-type"), "text/xml; charset=utf-8");
        // In the HTTP header the action stands inside double quotes, while SoapRequest::soapAction
        // holds it bare. The quoting therefore happens between the two.
        EXPECT_EQ(r.headers.value("soapaction"), "\"http://tempuri.org/ICargas/EncerrarCarga\"");
        EXPECT_EQ(canonicalXml(r.body), canonicalXml(expected(R"(<t:EncerrarCarga xmlns:t="http://tempuri.org/">
            <t:protocoloIntegracaoCarga>42</t:protocoloIntegracaoCarga>
            <t:ObservacaoEncerramento>Fim da viagem</t:ObservacaoEncerramento></t:EncerrarCarga>)")));
    }
}

TEST(ICargas, ANullWhereTheTablesAllowNoNilIsRefusedBeforeAnythingIsSent)
{
    cargotest::registered();
    // Nobody listens there: a call that got as far as sending would fail in the transport instead.
    QUrl nowhere;
    {
        // The server lives for this block alone. It yields a well-formed loopback address and is
        // destroyed before the client is used.
        LoopbackHttpServer closed({});
        nowhere = closed.url(u"/Cargas.svc"_s);
    }
    const PortClient client(u"ICargas"_s, nowhere);
    static XsDecimal vinte(u"20.5"_s);

    // Only ContainerAtCY is given a value, three records below the parameter. Its sibling
    // EmptyGate stays unset and allows no nil, so the walk has to descend through Container and
    // ContainerDetails to find the gap.
    auto booking = make("Booking");
    auto container = make("BookingContainer");
    auto detalhes = make("BookingContainerDetails");
    (void)detalhes->setObject(u"ContainerAtCY", std::make_unique<XsDateTime>(u"2026-12-15T08:00:00Z"_s));
    (void)container->setObject(u"ContainerDetails", std::move(detalhes));
    (void)booking->setObject(u"Container", std::move(container));

    // Here the member is explicitly set to null, which differs from leaving it unset. An unset
    // optional element is omitted, but a null one asks for a nil that the tables do not permit for
    // DataFabricacao. The lot sits in an array, so the check must look inside array items as well.
    auto produto = make("Produto");
    auto lote = make("Lote");
    (void)lote->setObject(u"DataFabricacao", nullptr);
    SoapArray lotes;
    lotes.emplace_back(std::unique_ptr<Remotable>(std::move(lote)));
    (void)produto->setArray(u"ProdutoLotes", std::move(lotes));

    auto semPeso = make("Produto");
    (void)semPeso->setObject(u"PesoUnitario", nullptr);

    // Covers both ways to pass no value, std::monostate and a null Remotable pointer, which must
    // give the same wording. Messages about a parameter name the parameter and operation; those
    // about a nested element also name its record type. The records behind the pointers are locals
    // above, so they outlive this table.
    const struct {
        const char16_t* operation;
        std::vector<Argument> args;
        const char* message;
    } cases[] = {
        {u"CriarFaixaTemperatura", {u"T1"_s, u"Resfriado"_s, std::monostate{}, static_cast<const Remotable*>(&vinte)},
         "parameter 'faixaInicial' of 'CriarFaixaTemperatura' has no value and is not nillable"},
        {u"CriarFaixaTemperatura",
         {u"T1"_s, u"Resfriado"_s, static_cast<const Remotable*>(&vinte), static_cast<const Remotable*>(nullptr)},
         "parameter 'faixaFinal' of 'CriarFaixaTemperatura' has no value and is not nillable"},
        {u"RecebimentoBooking", {static_cast<const Remotable*>(booking.get())},
         "element 'EmptyGate' of 'BookingContainerDetails' in parameter 'booking' of 'RecebimentoBooking' has no value "
         "and is not nillable"},
        {u"SalvarProduto", {static_cast<const Remotable*>(produto.get())},
         "element 'DataFabricacao' of 'Lote' in parameter 'produto' of 'SalvarProduto' has no value and is not nillable"},
        {u"SalvarProduto", {static_cast<const Remotable*>(semPeso.get())},
         "element 'PesoUnitario' of 'Produto' in parameter 'produto' of 'SalvarProduto' has no value and is not nillable"},
    };
    for (const auto& c : cases) {
        try {
            (void)client.invoke(c.operation, c.args);
            ADD_FAILURE() << "sent: " << c.message;
        } catch (const SoapTransportError& e) {
            ADD_FAILURE() << "got as far as the transport: " << e.what();
        } catch (const SoapError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The parameters have the same names as in CriarFaixaTemperatura, but this operation allows nil
// for faixaInicial. The null pointer therefore becomes an element with i:nil set to true and keeps
// its place before faixaFinal. Whether null is refused depends on the operation's table, not on
// the parameter's name.
TEST(ICargas, ANullWhereTheTablesAllowNilGoesAsNil)
{
    cargotest::registered();
    static XsDecimal vinte(u"20.5"_s);
    const Argument args[] = {u"T1"_s, u"Resfriado"_s, static_cast<const Remotable*>(nullptr),
                             static_cast<const Remotable*>(&vinte)};
    const SoapRequest r = MessageWriter().request(u"ICargas", u"AtualizarFaixaTemperatura", args);
    EXPECT_EQ(canonicalXml(r.body), canonicalXml(expected(R"(<t:AtualizarFaixaTemperatura xmlns:t="http://tempuri.org/">
        <t:codigoIntegracao>T1</t:codigoIntegracao><t:descricao>Resfriado</t:descricao>
        <t:faixaInicial i:nil="true"/><t:faixaFinal>20.5</t:faixaFinal></t:AtualizarFaixaTemperatura>)")));
}

namespace {

// An argument of the parameter's kind: a new value, an empty array, the first
// enumeration value or a plain value. Objects go into `keep`.
Argument argumentFor(const TypeInfo& t, std::vector<std::unique_ptr<Remotable>>& keep, std::vector<SoapArray>& arrays)
{
    // The first switch handles the kinds that need no further detail, and a builtin breaks out to
    // the second one. Objects are owned through pointers in keep, so their addresses stay valid
    // when that vector grows.
    switch (t.kind()) {
    case TypeKind::Class:
        keep.push_back(std::make_unique<RemotableValue>(t));
        return static_cast<const Remotable*>(keep.back().get());
    case TypeKind::Array:
        // Arrays are stored by value, so the returned address stays valid just as long as the
        // vector does not reallocate. The caller must reserve room for all parameters first.
        arrays.emplace_back();
        return &arrays.back();
    case TypeKind::Enumeration: return EnumValue{0};
    case TypeKind::Builtin: break;
    }
    switch (t.builtin()) {
    case Builtin::String: return u"x"_s;
    case Builtin::Boolean: return true;
    case Builtin::Double: return 0.5;
    case Builtin::Decimal:
        keep.push_back(std::make_unique<XsDecimal>(u"1.5"_s));
        return static_cast<const Remotable*>(keep.back().get());
    case Builtin::DateTime:
        keep.push_back(std::make_unique<XsDateTime>(u"2026-12-15T10:00:00-03:00"_s));
        return static_cast<const Remotable*>(keep.back().get());
    default: return qint64(1);
    }
}

// The envelope's payload as the service would send a small one.
QByteArray objetoFor(const TypeInfo& envelope)
{
    // An envelope type without an Objeto member yields empty bytes, and the reply then carries no
    // payload element.
    const TypeInfo* objeto = soapTypeRegistry().memberType(envelope, envelope.memberIndex(u"Objeto"));
    if (!objeto)
        return {};
    // Enumerations are settled before the builtin switch and use the last registered name, so a
    // reader that fell back to the first value would not be exercising the same entry. The list
    // must not be empty.
    if (objeto->kind() == TypeKind::Enumeration)
        return "<a:Objeto>" + objeto->values().last().toUtf8() + "</a:Objeto>";
    switch (objeto->builtin()) {
    case Builtin::Boolean: return "<a:Objeto>true</a:Objeto>";
    case Builtin::Int: return "<a:Objeto>7</a:Objeto>";
    case Builtin::String: return "<a:Objeto>texto</a:Objeto>";
    default: return "<a:Objeto/>"; // an empty record or an empty array
    }
}

} // namespace

// Queues one reply per operation, calls the operations in the same order and then compares each
// recorded request with the port's tables. The three passes are tied together by position alone,
// so the iteration order must stay the same in all of them.
TEST(ICargas, EveryOperationBuildsItsRequestAndReadsItsResultOverTheWire)
{
    cargotest::registered();
    const PortInfo* port = soapPortRegistry().portInfo(u"ICargas");
    ASSERT_NE(port, nullptr);
    // The expected number of operations is fixed here and again for the recorded requests; both
    // change when an operation is added or removed.
    ASSERT_EQ(port->operations.size(), 101u);
    std::vector<LoopbackHttpServer::Reply> replies;
    for (const OperationInfo& op : port->operations) {
        const TypeInfo* envelope = soapTypeRegistry().findByName(op.resultType);
        ASSERT_NE(envelope, nullptr) << op.name.toStdString();
        const QByteArray name = op.name.toLatin1();
        replies.push_back({200, "text/xml; charset=utf-8",
                           cargotest::envelope("<" + name + "Response xmlns=\"http://tempuri.org/\"><" + name
                                               + "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\">"
                                               + "<a:CodigoMensagem>200</a:CodigoMensagem>" + objetoFor(*envelope)
                                               + "<a:Status>true</a:Status></" + name + "Result></" + name + "Response>")});
    }
    LoopbackHttpServer server(std::move(replies));
    const PortClient client(u"ICargas"_s, server.url(u"/Cargas.svc"_s));
    for (const OperationInfo& op : port->operations) {
        std::vector<std::unique_ptr<Remotable>> keep;
        std::vector<SoapArray> arrays;
        // argumentFor returns pointers into this vector. Reserving one slot per parameter is the
        // upper bound, since a parameter adds at most one array, and it prevents a reallocation
        // that would invalidate earlier arguments.
        arrays.reserve(op.params.size());
        std::vector<Argument> args;
        for (const ParamInfo& p : op.params) {
            const TypeInfo* t = soapTypeRegistry().findByName(p.type);
            ASSERT_NE(t, nullptr) << op.name.toStdString() << "." << p.name.toStdString();
            args.push_back(argumentFor(*t, keep, arrays));
        }
        // Catching inside the loop reports the failing operation by name and lets the remaining
        // ones run.
        try {
            const auto result = client.invoke(op.name, args);
            ASSERT_NE(result, nullptr) << op.name.toStdString();
            EXPECT_EQ(result->typeInfo().name(), op.resultType);
            // Holds even for an empty Objeto element: presence alone makes the member specified.
            EXPECT_TRUE(result->isSpecified(u"Objeto")) << op.name.toStdString();
            EXPECT_TRUE(result->boolean(u"Status")) << op.name.toStdString();
            EXPECT_EQ(result->integer(u"CodigoMensagem"), 200);
        } catch (const std::exception& e) {
            ADD_FAILURE() << op.name.toStdString() << ": " << e.what();
        }
    }
    const auto requests = server.requests();
    // Must be fatal, because the loop pairs request i with operation i. If one call had failed
    // before sending, the later requests would be compared with the wrong operations.
    ASSERT_EQ(requests.size(), 101u);
    for (size_t i = 0; i < requests.size(); ++i) {
        const OperationInfo& op = port->operations[i];
        EXPECT_EQ(requests[i].headers.value("soapaction"), "\"http://tempuri.org/ICargas/" + op.name.toLatin1() + '"');
        // The operation element holds one element per parameter, in call order.
        QXmlStreamReader r(requests[i].body);
        QStringList children;
        // Counts open elements: Envelope is 1, Body 2, the operation 3 and a parameter 4. Names
        // are collected at 4, so the contents of records and arrays, at 5 and below, are left out.
        // The increment sits behind the start-element test and so runs once per opening tag.
        int depth = 0;
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::StartElement && ++depth == 4)
                children << r.name().toString();
            else if (t == QXmlStreamReader::EndElement)
                --depth;
        }
        // The reader also stops when the XML is malformed, so this check separates a complete
        // document from one that broke off early.
        EXPECT_FALSE(r.hasError()) << op.name.toStdString();
        QStringList expectedNames;
        for (const ParamInfo& p : op.params)
            expectedNames << p.name;
        EXPECT_EQ(children, expectedNames) << op.name.toStdString();
    }
}
