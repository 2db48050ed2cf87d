/*
 * Checks how service responses are read into values, how the envelope types are laid out, and who
 * releases nested objects. Canned bodies are wrapped as the result of an operation, read by
 * MessageReader and handed to a check of their own, while the live object count shows that nothing
 * stays behind. Further tests walk the registry: one compares the payload element of the
 * envelopes, another fills each class, writes it, reads it back and writes it again. The cargo
 * types must be registered before a response is read or the registry is walked.
 */
#include "platform/soap/MessageReader.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include "tests/services/cargo/CargoFixture.h"
#include <functional>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;
using cargotest::make;

namespace {

// The body of a response to `op`, its result holding `content`.
QByteArray response(const char* op, const QByteArray& content)
{
    // The operation name builds both wrapper elements: ConfirmarFrete gives ConfirmarFreteResponse
    // around ConfirmarFreteResult. The prefixes a, i and b are declared on the result, so
    // `content` may use them without declaring them again.
    return cargotest::envelope("<" + QByteArray(op) + "Response xmlns=\"http://tempuri.org/\"><" + op
                               + "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/ZUR.WebService\""
                                 " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\""
                                 " xmlns:b=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                               + content + "</" + op + "Result></" + op + "Response>");
}

// For arrays of records only. An index past the end or an item that is not an object throws, but
// the cast down to RemotableValue is unchecked. The array keeps ownership, so the reference lasts
// no longer than the item does.
const RemotableValue& item(const SoapArray& a, size_t i)
{
    return *static_cast<const RemotableValue*>(std::get<std::unique_ptr<Remotable>>(a.at(i)).get());
}

// One response case: `what` labels failures, `operation` selects the wrapper elements and the
// result type to read, `content` is the inside of the result, and `check` receives the value that
// was read.
struct Canned {
    const char* what;
    const char* operation;
    QByteArray content;
    std::function<void(const RemotableValue&)> check;
};

} // namespace

class CannedResponse : public ::testing::TestWithParam<Canned> {};

TEST_P(CannedResponse, ReadsAsTheEnvelopeFamilySays)
{
    cargotest::registered();
    const Canned& c = GetParam();
    // The count is taken before reading and compared after the inner block has destroyed the
    // value, so an object left over from the response shows as a difference. The block is needed
    // for that: without it the value would still be alive at the comparison.
    const long base = DataContext::liveObjects();
    {
        const auto v = MessageReader().response(response(c.operation, c.content), u"ICargas",
                                                QString::fromLatin1(c.operation));
        // Stops here on null, because the check takes a reference.
        ASSERT_NE(v, nullptr) << c.what;
        c.check(*v);
    }
    EXPECT_EQ(DataContext::liveObjects(), base) << c.what;
}

// Cases are named by position, such as case0, because the descriptions contain spaces and commas,
// which GoogleTest does not accept in test names. Inserting a case therefore renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, CannedResponse,
    ::testing::Values(
        Canned{"no Objeto, Status false", "ConfirmarFrete",
               "<a:CodigoMensagem>300</a:CodigoMensagem><a:Mensagem>Carga não encontrada</a:Mensagem><a:Status>false</a:Status>",
               [](const RemotableValue& v) {
                   // Objeto is missing and Status was sent as false, yet both read as false. Only
                   // isSpecified separates the two, so callers that care about the difference must
                   // ask it.
                   EXPECT_FALSE(v.isSpecified(u"Objeto"));
                   EXPECT_FALSE(v.boolean(u"Objeto"));
                   EXPECT_TRUE(v.isSpecified(u"Status"));
                   EXPECT_FALSE(v.boolean(u"Status"));
                   EXPECT_EQ(v.text(u"Mensagem"), u"Carga não encontrada"_s);
                   EXPECT_FALSE(v.isSpecified(u"DataRetorno"));
               }},
        Canned{"missing Status", "ConfirmarFrete", "<a:CodigoMensagem>200</a:CodigoMensagem>",
               [](const RemotableValue& v) {
                   // The counterpart of the case above: the same element left out of the response
                   // reads as false but unspecified.
                   EXPECT_FALSE(v.isSpecified(u"Status"));
                   EXPECT_FALSE(v.boolean(u"Status"));
               }},
        Canned{"nil Objeto", "BuscarDiarioBordo", "<a:Objeto i:nil=\"true\"/><a:Status>true</a:Status>",
               [](const RemotableValue& v) {
                   // A nil element counts as not specified, exactly as if it had been left out.
                   EXPECT_FALSE(v.isSpecified(u"Objeto"));
                   EXPECT_EQ(v.text(u"Objeto"), QString());
               }},
        Canned{"text payload, empty", "BuscarDiarioBordo", "<a:Objeto/>",
               [](const RemotableValue& v) {
                   // Unlike nil, an empty element was sent, so it is specified even though its
                   // text is just as empty.
                   EXPECT_TRUE(v.isSpecified(u"Objeto"));
                   EXPECT_EQ(v.text(u"Objeto"), QString());
               }},
        Canned{"int payload zero", "GerarCarregamento", "<a:Objeto>0</a:Objeto>",
               [](const RemotableValue& v) {
                   // Zero is also what an unset number could look like, so the flag is checked
                   // along with the value.
                   EXPECT_TRUE(v.isSpecified(u"Objeto"));
                   EXPECT_EQ(v.integer(u"Objeto"), 0);
               }},
        Canned{"enumeration payload", "SolicitarCancelamentoDaCarga", "<a:Objeto>EmCancelamento</a:Objeto>",
               [](const RemotableValue& v) { EXPECT_EQ(v.enumName(u"Objeto"), u"EmCancelamento"_s); }},
        Canned{"array of strings", "BuscarListaReciboValePedagio",
               "<a:Objeto><b:string>recibo-1</b:string><b:string>recibo-2</b:string></a:Objeto>",
               [](const RemotableValue& v) {
                   const SoapArray& a = v.array(u"Objeto");
                   ASSERT_EQ(a.size(), 2u);
                   EXPECT_EQ(std::get<QString>(a[0]), u"recibo-1"_s);
                   EXPECT_EQ(std::get<QString>(a[1]), u"recibo-2"_s);
               }},
        Canned{"paging with no item", "BuscarCargasAguardandoConfirmacaoCancelamento",
               "<a:Objeto><a:Itens/><a:NumeroTotalDeRegistro>0</a:NumeroTotalDeRegistro></a:Objeto>",
               [](const RemotableValue& v) {
                   const RemotableValue* page = v.value(u"Objeto");
                   ASSERT_NE(page, nullptr);
                   // An empty list element is kept apart from a missing one: Itens is specified
                   // and has no items. The same goes for the total, which was sent as 0.
                   EXPECT_TRUE(page->isSpecified(u"Itens"));
                   EXPECT_TRUE(page->array(u"Itens").empty());
                   EXPECT_TRUE(page->isSpecified(u"NumeroTotalDeRegistro"));
               }},
        Canned{"paging with one item", "BuscarCargasAguardandoConfirmacaoCancelamento",
               "<a:Objeto><a:Itens><b:int>77</b:int></a:Itens><a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro></a:Objeto>",
               [](const RemotableValue& v) {
                   const RemotableValue* page = v.value(u"Objeto");
                   ASSERT_EQ(page->array(u"Itens").size(), 1u);
                   // Integer items are stored as qint64 whatever the width of their XML type, so
                   // std::get must ask for that type.
                   EXPECT_EQ(std::get<qint64>(page->array(u"Itens")[0]), 77);
                   EXPECT_EQ(page->integer(u"NumeroTotalDeRegistro"), 1);
               }},
        Canned{"paging with many items and unknown extras", "BuscarCargasComCanhotosDigitalizados",
               "<a:CodigoMensagem>200</a:CodigoMensagem><a:Extra><a:Itens><b:int>1</b:int></a:Itens></a:Extra>"
               "<a:Objeto><a:Itens><b:int>3</b:int><b:int>1</b:int><b:int>4</b:int></a:Itens>"
               "<a:Novidade>x</a:Novidade><a:NumeroTotalDeRegistro>120</a:NumeroTotalDeRegistro></a:Objeto>"
               "<a:Status>true</a:Status><a:Versao>2</a:Versao>",
               [](const RemotableValue& v) {
                   // Unknown elements are skipped with all they contain: the Itens inside Extra
                   // must not end up in the page, and Novidade must not stop the total after it
                   // from being read. Items keep the order of the message, 3, 1, 4, and Status is
                   // still found after the payload.
                   const RemotableValue* page = v.value(u"Objeto");
                   const SoapArray& itens = page->array(u"Itens");
                   ASSERT_EQ(itens.size(), 3u);
                   EXPECT_EQ(std::get<qint64>(itens[0]), 3);
                   EXPECT_EQ(std::get<qint64>(itens[2]), 4);
                   EXPECT_EQ(page->integer(u"NumeroTotalDeRegistro"), 120);
                   EXPECT_TRUE(v.boolean(u"Status"));
               }},
        Canned{"load summary payload", "BuscarResumoCargaPorCodigosIntegracao",
               "<a:Objeto xmlns:r=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo\">"
               "<r:NumeroCarga>C-1</r:NumeroCarga><r:Pedidos>"
               "<r:Pedido><r:NumeroPedidoEmbarcador>P-1</r:NumeroPedidoEmbarcador><r:Protocolo>11</r:Protocolo></r:Pedido>"
               "<r:Pedido><r:Protocolo>12</r:Protocolo></r:Pedido></r:Pedidos>"
               "<r:Protocolo>9</r:Protocolo><r:Situacao>Nova</r:Situacao></a:Objeto>",
               [](const RemotableValue& v) {
                   const RemotableValue* carga = v.value(u"Objeto");
                   ASSERT_NE(carga, nullptr);
                   // The payload's type comes from the operation's envelope, as the message itself
                   // names none.
                   EXPECT_EQ(carga->typeInfo().name(), u"CargaResumo"_s);
                   EXPECT_EQ(carga->text(u"NumeroCarga"), u"C-1"_s);
                   ASSERT_EQ(carga->array(u"Pedidos").size(), 2u);
                   EXPECT_EQ(item(carga->array(u"Pedidos"), 0).text(u"NumeroPedidoEmbarcador"), u"P-1"_s);
                   // The two orders are read independently: the second has no number of its own
                   // and must not take over P-1 from the first.
                   EXPECT_FALSE(item(carga->array(u"Pedidos"), 1).isSpecified(u"NumeroPedidoEmbarcador"));
                   EXPECT_EQ(item(carga->array(u"Pedidos"), 1).integer(u"Protocolo"), 12);
                   EXPECT_EQ(carga->text(u"Situacao"), u"Nova"_s);
               }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Envelopes, ObjetoIsNillableExceptForBooleanIntAndEnumerationPayloads)
{
    cargotest::registered();
    // Envelopes listed here are expected to have a payload that cannot be nil; every other one
    // must carry the nillable flags.
    const std::set<QString> plain = {u"RetornoOfboolean"_s, u"RetornoOfint"_s,
                                     u"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"_s};
    int envelopes = 0;
    for (const TypeEntry& e : soapTypeRegistry().entries()) {
        // Twins are passed over so that each envelope is counted once.
        if (e.type->unit() != u"WSCargas" || e.type->isTwin() || !e.name.startsWith(u"RetornoOf"))
            continue;
        ++envelopes;
        const int i = e.type->memberIndex(u"Objeto");
        // The payload has to be the fourth member, and the flags are then read at that fixed
        // position. The assertion keeps a moved member from being checked under the wrong name.
        ASSERT_EQ(i, 3) << e.name.toStdString();
        EXPECT_EQ(e.type->members()[3].element->flags, plain.count(e.name) ? F::o : F::on) << e.name.toStdString();
        EXPECT_EQ(e.ns, cargotest::zur);
    }
    EXPECT_EQ(envelopes, 29);
}

TEST(Envelopes, DestroyingAPagingEnvelopeReleasesEveryItemOnce)
{
    cargotest::registered();
    // The list is empty while the total says 2, so the reader has to create objects from the
    // elements present, not from the announced total.
    const QByteArray body = response("BuscarCargasPendentesIntegracao",
                                     "<a:Objeto><a:Itens/><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>");
    const long base = DataContext::liveObjects();
    auto v = MessageReader().response(body, u"ICargas", u"BuscarCargasPendentesIntegracao");
    EXPECT_EQ(DataContext::liveObjects(), base + 2); // envelope and page
    v.reset();
    EXPECT_EQ(DataContext::liveObjects(), base);

    // A summary with orders: every order goes once, before the summary, which goes before the envelope.
    std::vector<QString> released;
    auto envelope = make("RetornoOfCargapqvO6z3K");
    auto carga = make("CargaResumo");
    SoapArray pedidos;
    // make() returns a pointer to the derived class; the explicit conversion gives the array item
    // the Remotable pointer it holds.
    pedidos.emplace_back(std::unique_ptr<Remotable>(make("PedidoResumo")));
    pedidos.emplace_back(std::unique_ptr<Remotable>(make("PedidoResumo")));
    (void)carga->setArray(u"Pedidos", std::move(pedidos));
    (void)envelope->setObject(u"Objeto", std::move(carga));
    long count = 0;
    // The observer counts through a reference to a local variable, so it is removed as soon as the
    // envelope is gone.
    DataContext::setReleaseObserver([&](const Remotable&) { ++count; });
    envelope.reset();
    DataContext::setReleaseObserver({});
    // Envelope, summary and two orders make 4. A lower count would mean an object left behind, a
    // higher one an object released twice.
    EXPECT_EQ(count, 4);

    // Freshly made envelopes with no payload set, and an empty page, own no other object, so each
    // reports just its own release.
    for (const char* plain : {"RetornoOfArrayOfstringuHEDJ7Dj", "RetornoOfboolean", "RetornoOfint", "RetornoOfstring",
                              "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", "PaginacaoOfint"}) {
        auto p = make(plain);
        long n = 0;
        DataContext::setReleaseObserver([&](const Remotable&) { ++n; });
        p.reset();
        DataContext::setReleaseObserver({});
        EXPECT_EQ(n, 1) << plain;
    }
}

namespace {

// Fills every element whose type is registered, nesting classes a few levels
// while the budget of nested values lasts (the large records would otherwise
// make a tree of millions).
void fill(RemotableValue& v, int depth, int& budget)
{
    const TypeInfo& type = v.typeInfo();
    for (int i = 0; i < type.memberCount(); ++i) {
        const TypeInfo* t = soapTypeRegistry().memberType(type, i);
        if (!t)
            continue; // its type comes with a later unit
        const QString& name = type.members()[size_t(i)].element->name;
        // Makes one value for the given type. `k` is 0 for a single element and 1 or 2 for array
        // items, so that neighbouring items of the number and text types differ and a swap or a
        // repeat would show.
        auto one = [&](const TypeInfo& it, int k) -> Item {
            switch (it.kind()) {
            // The last value is used because the first is what an untouched element already
            // reports.
            case TypeKind::Enumeration: return EnumValue{int(it.values().size()) - 1};
            case TypeKind::Class: {
                // Only array items can get this null record, since single class elements past the
                // limit are skipped before this is called. The root is depth 0, so records nest at
                // most three levels below it.
                if (depth > 2 || budget <= 0)
                    return std::unique_ptr<Remotable>();
                // The budget is shared by reference across the whole tree and spent depth first:
                // early members may use it up, and later class members are then left out.
                --budget;
                auto sub = std::make_unique<RemotableValue>(it);
                fill(*sub, depth + 1, budget);
                return std::unique_ptr<Remotable>(std::move(sub));
            }
            default: break;
            }
            switch (it.builtin()) {
            case Builtin::String: return u"texto %1 ç"_s.arg(k);
            case Builtin::Int: return qint64(-1000 - k);
            // 2 to the power of 40 does not fit in 32 bits, so a narrowing anywhere on the way
            // would change it.
            case Builtin::Long: return qint64(1) << 40;
            case Builtin::Boolean: return true;
            // 0.25, 1.25 and 2.25 are exact in binary, so rounding plays no part in the
            // comparison.
            case Builtin::Double: return 0.25 + k;
            case Builtin::Decimal: return std::unique_ptr<Remotable>(new XsDecimal(u"-12.340"_s));
            case Builtin::DateTime: return std::unique_ptr<Remotable>(new XsDateTime(u"2026-12-15T10:20:30"_s));
            default: return QVariant(u"v"_s);
            }
        };
        if (t->kind() == TypeKind::Array) {
            const TypeInfo* it = soapTypeRegistry().itemType(*t);
            if (!it)
                continue;
            SoapArray a;
            a.push_back(one(*it, 1));
            a.push_back(one(*it, 2));
            (void)v.setArray(name, std::move(a));
            continue;
        }
        // Past the nesting limit a record is left out: a nil record would read back unspecified.
        if (t->kind() == TypeKind::Class && (depth > 2 || budget <= 0))
            continue;
        // The slot is written directly, without a setter, so the specified flag has to be set by
        // hand as well.
        Slot& s = v.slot(i);
        s.value = one(*t, 0);
        s.specified = true;
    }
}

} // namespace

TEST(Envelopes, EveryTypeRoundTrips)
{
    cargotest::registered();
    int types = 0;
    for (const TypeEntry& e : soapTypeRegistry().entries()) {
        if (e.type->unit() != u"WSCargas" || e.type->kind() != TypeKind::Class)
            continue;
        ++types;
        RemotableValue v(*e.type);
        // Each type starts with its own budget, so a large record does not thin out the ones after
        // it.
        int budget = 300;
        fill(v, 0, budget);
        const QByteArray xml = cargotest::writeValue(v, e.ns, e.xmlName());
        const auto back = MessageReader().value(xml, *e.type);
        ASSERT_NE(back, nullptr) << e.name.toStdString();
        for (int i = 0; i < e.type->memberCount(); ++i)
            EXPECT_EQ(back->slot(i).specified, v.slot(i).specified)
                << e.name.toStdString() << "." << e.type->members()[size_t(i)].element->name.toStdString();
        // Writing the value that was read must give the same bytes as the first writing. This
        // shows that reading loses nothing the writer expresses; whether the form itself is right
        // is left to the tests with expected XML.
        const QByteArray again = cargotest::writeValue(*back, e.ns, e.xmlName());
        if (again != xml) {
            // Finds the first differing byte, or the end of the shorter text, and shows up to 400
            // bytes from 200 before it: a difference at 1000 prints 800 to 1199, one at 50 prints
            // from 0.
            qsizetype k = 0;
            while (k < xml.size() && k < again.size() && xml[k] == again[k])
                ++k;
            ADD_FAILURE() << e.name.toStdString() << " differs at " << k << ":\n"
                          << xml.mid(std::max<qsizetype>(0, k - 200), 400).toStdString() << "\n--- read back ---\n"
                          << again.mid(std::max<qsizetype>(0, k - 200), 400).toStdString();
        }
    }
    EXPECT_EQ(types, 468); // 234 types and their twins
}
