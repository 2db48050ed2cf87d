// Requests and responses of the shapes the service's value types bring,
// over the loopback server, against XML written from the schema tables.
#include "platform/soap/MessageWriter.h"
#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include "tests/services/cargo/CargoFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/XmlCanonical.h"
#include <functional>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;
using cargotest::make;

namespace {

// Converts a typed owner to the base owner that object members and array items take. The argument
// is moved from, so the caller's pointer is null afterwards.
std::unique_ptr<Remotable> own(std::unique_ptr<RemotableValue> v) { return std::unique_ptr<Remotable>(std::move(v)); }

// Reads one record of an array. An index past the end or an item that holds no object throws, but
// the downcast itself is unchecked, so the caller must know that the items are records. The
// reference points into the array and is valid as long as the array is.
const RemotableValue& at(const SoapArray& a, size_t i)
{
    return *static_cast<const RemotableValue*>(std::get<std::unique_ptr<Remotable>>(a.at(i)).get());
}

// Binds just the prefixes s and i. Each expected body declares the namespaces of its own records,
// which keeps visible which namespace a member belongs to.
QByteArray requestEnvelope(const char* body)
{
    return QByteArray(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>)")
        + body + "</s:Body></s:Envelope>";
}

// A vehicle with model and make below it and two trailers.
std::unique_ptr<RemotableValue> veiculoComReboques()
{
    // Built from the innermost record outwards, because each setObject takes ownership of the
    // child and leaves the local pointer null. Marca has to be complete before it goes into
    // Modelo, and Modelo before it goes into Veiculo.
    auto marca = make("Marca");
    marca->setText(u"Descricao", u"Volvo"_s);
    marca->setEnum(u"TipoVeiculo", u"Tracao");
    auto modelo = make("Modelo");
    modelo->setText(u"Descricao", u"Caminhão Baú 6×2"_s);
    (void)modelo->setObject(u"Marca", own(std::move(marca)));
    modelo->setInteger(u"NumeroEixos", 3);
    auto veiculo = make("Veiculo");
    (void)veiculo->setObject(u"Modelo", own(std::move(modelo)));
    veiculo->setText(u"Placa", u"ABC1D23"_s);
    SoapArray reboques;
    auto r1 = make("Veiculo");
    r1->setText(u"Placa", u"REB0A01"_s);
    auto r2 = make("Veiculo");
    // Setting false explicitly makes the second trailer carry an Ativo element. The first trailer
    // leaves it unset and gets none, so the two items of one array show both forms.
    r2->setBoolean(u"Ativo", false);
    r2->setText(u"Placa", u"REB0A02"_s);
    reboques.emplace_back(own(std::move(r1)));
    reboques.emplace_back(own(std::move(r2)));
    (void)veiculo->setArray(u"Reboques", std::move(reboques));
    return veiculo;
}

// What one call passes; the test keeps it alive for the call's length.
struct Call {
    // Owner of the record that args points to; stays null when the parameter is an array.
    std::unique_ptr<RemotableValue> value;
    // Storage for a parameter that is itself an array. args then holds the address of this member,
    // so the Call must not be copied or moved once build has filled it.
    SoapArray array;
    std::vector<Argument> args;
};

// One row of the request table. build fills a Call that the test owns, instead of returning one,
// so that the addresses stored in args stay right. It runs inside the test body, after
// registration.
struct Shape {
    const char* what;
    const char16_t* operation;
    std::function<void(Call&)> build;
    const char* body;
};

// Ownership goes into the Call first and the pointer is taken from there, so args refers to the
// object that lives as long as the Call.
void oneValue(Call& c, std::unique_ptr<RemotableValue> v)
{
    c.value = std::move(v);
    c.args = {static_cast<const Remotable*>(c.value.get())};
}

// In the expected XML a member's element takes the namespace of the record type that declares it,
// not that of the type it contains. Veiculo inside Agrupador is therefore in the g namespace,
// while Modelo and Placa below it are in f.
const Shape shapes[] = {
    {"records three deep, an array of records, optional elements absent and present, non-ASCII text",
     u"AdicionarAgrupamentoDeCargas",
     [](Call& c) {
         auto a = make("Agrupador");
         a->setText(u"CodigoAgrupador"_s, u"AGR-1"_s);
         (void)a->setObject(u"Veiculo", own(veiculoComReboques()));
         oneValue(c, std::move(a));
     },
     R"(<t:AdicionarAgrupamentoDeCargas xmlns:t="http://tempuri.org/"><t:Agrupador>
        <g:CodigoAgrupador xmlns:g="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento">AGR-1</g:CodigoAgrupador>
        <g:Veiculo xmlns:g="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"
                   xmlns:f="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota">
          <f:Modelo><f:Descricao>Caminhão Baú 6×2</f:Descricao>
            <f:Marca><f:Descricao>Volvo</f:Descricao><f:TipoVeiculo>Tracao</f:TipoVeiculo></f:Marca>
            <f:NumeroEixos>3</f:NumeroEixos></f:Modelo>
          <f:Placa>ABC1D23</f:Placa>
          <f:Reboques><f:Veiculo><f:Placa>REB0A01</f:Placa></f:Veiculo>
            <f:Veiculo><f:Ativo>false</f:Ativo><f:Placa>REB0A02</f:Placa></f:Veiculo></f:Reboques>
        </g:Veiculo></t:Agrupador></t:AdicionarAgrupamentoDeCargas>)"},
    {"dates with offsets and decimals with many places", u"SalvarProduto",
     [](Call& c) {
         // The weight has 20 digits before the point and 18 after it, far more than the 15 to 17 a
         // double can hold, so it matches only if the decimal travels as text. The expiry date
         // likewise has to keep the trailing zeros of .9990000 and its +05:30 offset, and the
         // small quantity must not turn into exponent notation.
         auto p = make("Produto");
         p->setText(u"CodigoProduto", u"7891000"_s);
         (void)p->setObject(u"PesoUnitario", std::make_unique<XsDecimal>(u"12345678901234567890.123456789012345678"_s));
         SoapArray lotes;
         auto lote = make("Lote");
         (void)lote->setObject(u"DataFabricacao", std::make_unique<XsDateTime>(u"2026-12-15T08:30:00-03:00"_s));
         (void)lote->setObject(u"DataValidade", std::make_unique<XsDateTime>(u"2027-06-15T23:59:59.9990000+05:30"_s));
         lote->setText(u"NumeroLote", u"L-ÇÃO-1"_s);
         (void)lote->setObject(u"QuantidadeLote", std::make_unique<XsDecimal>(u"-0.000000000000000001"_s));
         lotes.emplace_back(own(std::move(lote)));
         (void)p->setArray(u"ProdutoLotes", std::move(lotes));
         oneValue(c, std::move(p));
     },
     R"(<t:SalvarProduto xmlns:t="http://tempuri.org/"><t:produto
          xmlns:p="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido"
          xmlns:n="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe">
        <p:CodigoProduto>7891000</p:CodigoProduto>
        <p:PesoUnitario>12345678901234567890.123456789012345678</p:PesoUnitario>
        <p:ProdutoLotes><n:Lote><n:DataFabricacao>2026-12-15T08:30:00-03:00</n:DataFabricacao>
          <n:DataValidade>2027-06-15T23:59:59.9990000+05:30</n:DataValidade><n:NumeroLote>L-ÇÃO-1</n:NumeroLote>
          <n:QuantidadeLote>-0.000000000000000001</n:QuantidadeLote></n:Lote></p:ProdutoLotes>
        </t:produto></t:SalvarProduto>)"},
    {"elements without the optional flag always go, absent records as nil", u"RecebimentoBooking",
     [](Call& c) {
         // Most of this record is left unset, yet the expected XML contains those members, because
         // their elements are not optional. Unset texts go as empty elements, unset integers as 0
         // and unset records as nil. Compare Produto above, where unset members leave no trace.
         auto b = make("Booking");
         b->setText(u"Reference", u"BK-77"_s);
         auto status = make("BookingStatus");
         status->setInteger(u"ShipmentStatus", 4);
         (void)b->setObject(u"Status", own(std::move(status)));
         auto portage = make("BookingPortage");
         (void)portage->setObject(u"CargoDetails", own(make("BookingPortageCargoDetails")));
         (void)b->setObject(u"Portage", own(std::move(portage)));
         oneValue(c, std::move(b));
     },
     R"(<t:RecebimentoBooking xmlns:t="http://tempuri.org/"><t:booking
          xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
        <c:ProtocolReferenceIntegration/><c:ClientReference/><c:Reference>BK-77</c:Reference>
        <c:ModeOfTransport>0</c:ModeOfTransport><c:TypeOfTransport>0</c:TypeOfTransport>
        <c:Status><c:ShipmentStatus>4</c:ShipmentStatus><c:StatusMaritme i:nil="true"/><c:StatusAir i:nil="true"/></c:Status>
        <c:Portage><c:Freight i:nil="true"/><c:RoutingInformation i:nil="true"/>
          <c:CargoDetails><c:TotalNumberOfPackages>0</c:TotalNumberOfPackages></c:CargoDetails></c:Portage>
        <c:Container i:nil="true"/>
        </t:booking></t:RecebimentoBooking>)"},
    {"an array of records as the parameter, item names as registered", u"DisponibilizarCargaPedidosDestinadoParaSeparacao",
     [](Call& c) {
         // Each item becomes an element named after the registered record, Pedido, directly below
         // the parameter element, with no wrapper in between. The two records set different
         // members, so their elements differ although their type is the same.
         auto p1 = make("Pedido");
         p1->setText(u"NumeroPedidoEmbarcador", u"PED-1"_s);
         p1->setInteger(u"Protocolo", 11);
         auto p2 = make("Pedido");
         p2->setBoolean(u"ExecaoCap", true);
         c.array.emplace_back(own(std::move(p1)));
         c.array.emplace_back(own(std::move(p2)));
         // Passes the address of the array in the Call, not of a local, since the request is built
         // after this lambda has returned.
         c.args = {&c.array};
     },
     R"(<t:DisponibilizarCargaPedidosDestinadoParaSeparacao xmlns:t="http://tempuri.org/"><t:pedidos
          xmlns:c="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga">
        <c:Pedido><c:NumeroPedidoEmbarcador>PED-1</c:NumeroPedidoEmbarcador><c:Protocolo>11</c:Protocolo></c:Pedido>
        <c:Pedido><c:ExecaoCap>true</c:ExecaoCap></c:Pedido>
        </t:pedidos></t:DisponibilizarCargaPedidosDestinadoParaSeparacao>)"},
    {"strings inside an array of texts of a record", u"SalvarDocumentoTransporte",
     [](Call& c) {
         // Strings in an array become string elements in the serialization arrays namespace,
         // although Lacres itself belongs to the record's namespace.
         auto d = make("DocumentoTransporte");
         SoapArray lacres;
         lacres.emplace_back(u"L1"_s);
         lacres.emplace_back(u"Lacre nº 2"_s);
         (void)d->setArray(u"Lacres", std::move(lacres));
         auto v = make("VeiculoRest");
         v->setText(u"Placa", u"XYZ9K88"_s);
         SoapArray reboques;
         // The type is looked up as VeiculoRest, but its items go on the wire as Veiculo. The
         // element name comes from the registration and need not equal the name given to make.
         auto r = make("VeiculoRest");
         r->setText(u"Placa", u"RRR0R00"_s);
         reboques.emplace_back(own(std::move(r)));
         (void)v->setArray(u"Reboques", std::move(reboques));
         (void)d->setObject(u"Veiculo", own(std::move(v)));
         oneValue(c, std::move(d));
     },
     R"(<t:SalvarDocumentoTransporte xmlns:t="http://tempuri.org/"><t:documentoTransporte
          xmlns:r="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest"
          xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays">
        <r:Lacres><a:string>L1</a:string><a:string>Lacre nº 2</a:string></r:Lacres>
        <r:Veiculo><r:Placa>XYZ9K88</r:Placa><r:Reboques><r:Veiculo><r:Placa>RRR0R00</r:Placa></r:Veiculo></r:Reboques></r:Veiculo>
        </t:documentoTransporte></t:SalvarDocumentoTransporte>)"},
};

} // namespace

class ValueTypeRequest : public ::testing::TestWithParam<Shape> {};

// Sends one shape through the client and compares the body the server received. Unlike a test on
// MessageWriter alone, this also covers the transfer, so non-ASCII text such as Baú 6×2 must
// survive encoding into the HTTP body.
TEST_P(ValueTypeRequest, GoesOverTheWireAsTheTablesSay)
{
    cargotest::registered();
    const Shape& s = GetParam();
    Call call;
    s.build(call);
    const QByteArray op = QString::fromUtf16(s.operation).toLatin1();
    // The reply holds an empty result element, which is enough for invoke to return. The element
    // names are derived from the operation, since the reply has to match the call.
    LoopbackHttpServer server({{200, "text/xml; charset=utf-8", cargotest::envelope(
        "<" + op + "Response xmlns=\"http://tempuri.org/\"><" + op + "Result/></" + op + "Response>")}});
    const PortClient client(u"ICargas"_s, server.url(u"/Cargas.svc"_s));
    // Not fatal, so when reading the reply fails the request is still compared and the report
    // shows both problems.
    EXPECT_NO_THROW(client.invoke(s.operation, call.args)) << s.what;
    const auto requests = server.requests();
    // Has to be fatal, because the next line reads the first recorded request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(canonicalXml(requests[0].body), canonicalXml(requestEnvelope(s.body))) << s.what;
}

// The index serves as the name because the descriptions contain spaces and commas, which
// googletest rejects in parameter names.
INSTANTIATE_TEST_SUITE_P(Shapes, ValueTypeRequest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return "shape" + std::to_string(info.index); });

namespace {

// The body of a response to `op` whose result element holds `content`.
QByteArray response(const char* op, const QByteArray& content)
{
    // All prefixes used by the contents in the table below are bound on the result element, with
    // one exception that declares its own. A new row can use a, i, c, f, m, p and n freely;
    // another namespace needs a declaration here or in the row.
    return cargotest::envelope("<" + QByteArray(op) + "Response xmlns=\"http://tempuri.org/\"><" + op
                               + "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\""
                                 " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\""
                                 " xmlns:c=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga\""
                                 " xmlns:f=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota\""
                                 " xmlns:m=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\""
                                 " xmlns:p=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido\""
                                 " xmlns:n=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe\">"
                               + content + "</" + op + "Result></" + op + "Response>");
}

// One row of the response table. The arguments can be stored directly, because the rows pass
// integers or no value and thus hold no pointers. check receives the decoded envelope while it is
// still alive and must not keep references into it.
struct Answer {
    const char* what;
    const char* operation;
    std::vector<Argument> args;
    QByteArray content;
    std::function<void(const RemotableValue&)> check;
};

const Answer answers[] = {
    {"records three deep and an array of records", "BuscarCargaPorTransportador", {qint64(991)},
     R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>15/12/2026</a:DataRetorno><a:Mensagem i:nil="true"/>
        <a:Objeto><c:CargaDePreCarga>false</c:CargaDePreCarga><c:Motoristas>
          <m:Motorista><m:CPF>11122233344</m:CPF><m:Nome>João da Conceição</m:Nome></m:Motorista>
          <m:Motorista><m:Ativo i:nil="true"/><m:Nome>Zé</m:Nome></m:Motorista></c:Motoristas>
        <c:NumeroCarga>C-9</c:NumeroCarga><c:Pedidos/><c:Protocolo>991</c:Protocolo>
        <c:Veiculo><f:Modelo><f:Marca><f:Descricao>Scania</f:Descricao><f:TipoVeiculo>Reboque</f:TipoVeiculo></f:Marca></f:Modelo>
          <f:Placa>ABC1D23</f:Placa><f:Reboques><f:Veiculo><f:Placa>REB0A01</f:Placa></f:Veiculo></f:Reboques></c:Veiculo>
        </a:Objeto><a:Status>true</a:Status>)",
     [](const RemotableValue& r) {
         // value returns a pointer into the envelope, so nothing here needs releasing. A failed
         // ASSERT leaves just this lambda, not the test, which then goes on to its count of live
         // objects.
         const RemotableValue* carga = r.value(u"Objeto");
         ASSERT_NE(carga, nullptr);
         // Two steps are needed to tell a transmitted false from a missing element, since the
         // value alone does not show whether the element was there. Destino is absent from the
         // reply and stays unspecified.
         EXPECT_TRUE(carga->isSpecified(u"CargaDePreCarga"));
         EXPECT_FALSE(carga->boolean(u"CargaDePreCarga"));
         EXPECT_FALSE(carga->isSpecified(u"Destino"));
         const SoapArray& motoristas = carga->array(u"Motoristas");
         ASSERT_EQ(motoristas.size(), 2u);
         EXPECT_EQ(at(motoristas, 0).text(u"Nome"), u"João da Conceição"_s);
         EXPECT_FALSE(at(motoristas, 1).isSpecified(u"Ativo")); // nil reads as no value
         // An empty array is present and empty; an absent one stays unspecified.
         EXPECT_TRUE(carga->isSpecified(u"Pedidos"));
         // Pedidos arrived as an empty element, so it is specified and has no items. Code that
         // reads the size alone could not tell this from Transportador's kind of absence.
         EXPECT_TRUE(carga->array(u"Pedidos").empty());
         EXPECT_FALSE(carga->isSpecified(u"Transportador"));
         EXPECT_EQ(carga->integer(u"Protocolo"), 991);
         const RemotableValue* veiculo = carga->value(u"Veiculo");
         ASSERT_NE(veiculo, nullptr);
         const RemotableValue* marca = veiculo->value(u"Modelo")->value(u"Marca");
         ASSERT_NE(marca, nullptr);
         EXPECT_EQ(marca->text(u"Descricao"), u"Scania"_s);
         // The name in the XML is matched against the registered enumeration and handed back in
         // the same spelling.
         EXPECT_EQ(marca->enumName(u"TipoVeiculo"), u"Reboque"_s);
         ASSERT_EQ(veiculo->array(u"Reboques").size(), 1u);
         EXPECT_EQ(at(veiculo->array(u"Reboques"), 0).text(u"Placa"), u"REB0A01"_s);
     }},
    {"an array of records as the payload, absent and nil arrays inside", "BuscarCarga", {std::monostate{}},
     R"(<a:Objeto><c:CargaIntegracao><c:CNPJsDestinatariosNaoAutorizados i:nil="true"/>
          <c:NumeroCarga>C-1</c:NumeroCarga><c:ValorFrete i:nil="true"/></c:CargaIntegracao>
        <c:CargaIntegracao><c:ChavesCTes><b:string xmlns:b="http://schemas.microsoft.com/2003/10/Serialization/Arrays">K1</b:string></c:ChavesCTes>
          </c:CargaIntegracao></a:Objeto>)",
     [](const RemotableValue& r) {
         // Objeto is itself the array here, so it is read with array and not with value as in the
         // other two rows.
         const SoapArray& cargas = r.array(u"Objeto");
         ASSERT_EQ(cargas.size(), 2u);
         // The nil array reads as unspecified, unlike an empty element, and the nil ValorFrete
         // gives a null pointer. A caller must test the pointer before reading such a record.
         EXPECT_FALSE(at(cargas, 0).isSpecified(u"CNPJsDestinatariosNaoAutorizados"));
         EXPECT_EQ(at(cargas, 0).text(u"NumeroCarga"), u"C-1"_s);
         EXPECT_EQ(at(cargas, 0).value(u"ValorFrete"), nullptr);
         EXPECT_FALSE(at(cargas, 1).isSpecified(u"NumeroCarga"));
         ASSERT_EQ(at(cargas, 1).array(u"ChavesCTes").size(), 1u);
         // Items of a text array are held as QString inside the variant, not as an object, so the
         // at helper would throw on them.
         EXPECT_EQ(std::get<QString>(at(cargas, 1).array(u"ChavesCTes")[0]), u"K1"_s);
         EXPECT_FALSE(r.isSpecified(u"Status"));
     }},
    {"dates with offsets and decimals with many places, five records deep", "BuscarCargaPorTransportador", {qint64(7)},
     R"(<a:Objeto><c:Pedidos><c:Pedido><c:ProdutosPedido><p:Produto>
          <p:PesoUnitario>12345678901234567890.123456789012345678</p:PesoUnitario>
          <p:ProdutoLotes><n:Lote><n:DataFabricacao>2026-12-15T08:30:00-03:00</n:DataFabricacao>
            <n:NumeroLote>Lote ção</n:NumeroLote></n:Lote></p:ProdutoLotes></p:Produto></c:ProdutosPedido>
        </c:Pedido></c:Pedidos></a:Objeto><a:Status>true</a:Status>)",
     [](const RemotableValue& r) {
         // Walks from Objeto through Pedidos, ProdutosPedido and ProdutoLotes down to the lot. The
         // size checks come before the matching at calls, so an array that came back empty is
         // reported as a wrong count before an item is read.
         const SoapArray& pedidos = r.value(u"Objeto")->array(u"Pedidos");
         ASSERT_EQ(pedidos.size(), 1u);
         const SoapArray& produtos = at(pedidos, 0).array(u"ProdutosPedido");
         ASSERT_EQ(produtos.size(), 1u);
         ASSERT_NE(at(produtos, 0).decimal(u"PesoUnitario"), nullptr);
         // Compares the text and not a number, because converting 38 digits to a double would hide
         // a loss in the last places.
         EXPECT_EQ(at(produtos, 0).decimal(u"PesoUnitario")->text(), u"12345678901234567890.123456789012345678"_s);
         const RemotableValue& lote = at(at(produtos, 0).array(u"ProdutoLotes"), 0);
         ASSERT_NE(lote.dateTime(u"DataFabricacao"), nullptr);
         EXPECT_EQ(lote.dateTime(u"DataFabricacao")->text(), u"2026-12-15T08:30:00-03:00"_s);
         // The text keeps the sender's offset, while toUniversal applies it: 08:30 at three hours
         // behind UTC is 11:30 UTC.
         EXPECT_EQ(lote.dateTime(u"DataFabricacao")->toUniversal(),
                   QDateTime(QDate(2026, 12, 15), QTime(11, 30), Qt::UTC));
         EXPECT_EQ(lote.text(u"NumeroLote"), u"Lote ção"_s);
         EXPECT_FALSE(lote.isSpecified(u"QuantidadeLote"));
     }},
};

} // namespace

class ValueTypeResponse : public ::testing::TestWithParam<Answer> {};

TEST_P(ValueTypeResponse, ReadsBackOverTheWire)
{
    cargotest::registered();
    const Answer& a = GetParam();
    // Taken before the client and the result exist, so that the comparison at the end counts just
    // what this call created. It is a difference and not a test for zero, since other objects may
    // already be alive.
    const long base = DataContext::liveObjects();
    {
        // The inner block matters: the result, the client and the server are destroyed at its end,
        // before the objects are counted again. With the result still in scope the count would be
        // higher than the base.
        LoopbackHttpServer server({{200, "text/xml; charset=utf-8", response(a.operation, a.content)}});
        const PortClient client(u"ICargas"_s, server.url(u"/Cargas.svc"_s));
        const auto v = client.invoke(QString::fromLatin1(a.operation), a.args);
        ASSERT_NE(v, nullptr) << a.what;
        a.check(*v);
    }
    EXPECT_EQ(DataContext::liveObjects(), base) << a.what;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ValueTypeResponse, ::testing::ValuesIn(answers),
                         [](const auto& info) { return "shape" + std::to_string(info.index); });

// Checks the path on which no result is handed to the caller. The request object is created inside
// the try block, so unwinding destroys it together with whatever the client had built, and the
// count must be back at its starting value.
TEST(ValueTypeResponse, AFaultInPlaceOfTheResultLeavesNothingBehind)
{
    cargotest::registered();
    const long base = DataContext::liveObjects();
    LoopbackHttpServer server({{500, "text/xml; charset=utf-8", cargotest::envelope(R"(<s:Fault>
        <faultcode>s:Server</faultcode><faultstring>Protocolo não encontrado</faultstring>
        <detail><ExceptionDetail>Carga 991</ExceptionDetail></detail></s:Fault>)")}});
    const PortClient client(u"ICargas"_s, server.url(u"/Cargas.svc"_s));
    try {
        auto protocolo = make("Protocolos");
        protocolo->setInteger(u"protocoloIntegracaoCarga", 991);
        const Argument args[] = {static_cast<const Remotable*>(protocolo.get())};
        (void)client.invoke(u"BuscarCarga", args);
        ADD_FAILURE() << "no fault";
    } catch (const SoapFault& f) {
        // The reply has status 500 but contains a SOAP fault, so it arrives as SoapFault with its
        // parts and not as a bare HTTP error.
        EXPECT_EQ(f.faultCode(), u"s:Server"_s);
        EXPECT_EQ(f.faultString(), u"Protocolo não encontrado"_s);
        // The text comes from the ExceptionDetail element inside detail; the markup around it is
        // not part of the string.
        EXPECT_EQ(f.detail(), u"Carga 991"_s);
    }
    // Runs after the handler has ended, when the caught exception is gone as well. The server and
    // client are still alive here, so they must not add to the count.
    EXPECT_EQ(DataContext::liveObjects(), base);
}
