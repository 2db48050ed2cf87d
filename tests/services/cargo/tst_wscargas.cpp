/*
 * Checks what registerWSCargas puts into the port and type registries, in three ways: by counting
 * the entries directly, by reading the JSON dump made in this process, and by running the host
 * program and parsing what it prints. The dump tests share small lookup helpers that return an
 * empty object when nothing matches, so a missing entry shows up as a failed comparison. Both
 * registries are shared by all tests in the process, so each in-process test registers first,
 * which is harmless because repeated registration adds nothing.
 */
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include "tests/services/cargo/CargoFixture.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;
using cargotest::dc;

extern "C" const char* TarokHarness_SoapRegistryJson();

namespace {

// Totals for the WSCargas unit alone. The zero initializers matter, because the counting only ever
// increments or adds.
struct Figures {
    size_t ports = 0, operations = 0, parameterRegistrations = 0, classes = 0, twins = 0, enumerations = 0,
           arrays = 0, itemNames = 0;
};

// Walks both registries once and skips entries of other units, so the totals stay the same
// whatever else is registered in the process.
Figures figures()
{
    Figures f;
    for (const PortEntry& p : soapPortRegistry().entries()) {
        if (p.unit != u"WSCargas")
            continue;
        ++f.ports;
        f.operations += p.operations.size();
        for (const OperationEntry& op : p.operations)
            f.parameterRegistrations += op.params.size();
    }
    for (const TypeEntry& e : soapTypeRegistry().entries()) {
        if (e.type->unit() != u"WSCargas")
            continue;
        switch (e.type->kind()) {
        case TypeKind::Class:
            // The conditional yields a reference to one of the two counters, so a twin is counted
            // as a twin and not also as a class. The addition below runs for both kinds, so item
            // names repeated on a twin would raise the total as well.
            ++(e.type->isTwin() ? f.twins : f.classes);
            f.itemNames += e.elementTexts.size();
            break;
        case TypeKind::Enumeration: ++f.enumerations; break;
        case TypeKind::Array: ++f.arrays; break;
        case TypeKind::Builtin: break;
        }
    }
    return f;
}

// Builds and parses the dump anew on each call, so the result reflects the registry at that
// moment. Text that is not valid JSON gives an empty object here, and the failure then appears in
// the caller's checks.
QJsonObject dump()
{
    return QJsonDocument::fromJson(TarokHarness_SoapRegistryJson()).object();
}

// Returns the first match in list order. An entry without the key reads as an empty string, so it
// can only match a search for an empty value.
QJsonObject findByKey(const QJsonArray& list, const char* key, const QString& value)
{
    for (const QJsonValue& v : list)
        if (v.toObject().value(QLatin1String(key)).toString() == value)
            return v.toObject();
    return {};
}

// Searches by class name because an XML name is not unique: RetornoOfboolean and its twin
// RetornoOfboolean2 both have the XML name RetornoOfboolean.
QJsonObject typeEntry(const QString& cls)
{
    return findByKey(dump().value("types").toArray(), "class", cls);
}

} // namespace

// These totals move together. One more operation with one parameter would take the operations from
// 101 to 102 and the parameter registrations from 187 to 189, since its result is registered too.
TEST(WSCargas, RegistryFiguresMatchTheStatedTotals)
{
    registerWSCargas();
    const Figures f = figures();
    EXPECT_EQ(f.ports, 1u);
    EXPECT_EQ(f.operations, 101u);
    // 86 parameter registrations and one result registration per operation.
    EXPECT_EQ(f.parameterRegistrations, 86u + 101u);
    EXPECT_EQ(f.enumerations, 91u);
    EXPECT_EQ(f.arrays, 89u);
    // The envelope, paging, cancellation and summary types: 29 + 9 + 3 + 2, each with its twin.
    EXPECT_EQ(f.classes, 43u);
    EXPECT_EQ(f.twins, 43u);
    // Objeto of 10 array envelopes, Itens of 9 paging records, 2 + 1 + 2 in the request and summary types.
    EXPECT_EQ(f.itemNames, 24u);
}

TEST(WSCargas, RegistrationRunsOnce)
{
    registerWSCargas();
    // The baseline is taken after the first call, so the test holds whether or not an earlier test
    // has already registered the unit. Comparing whole registry sizes also catches additions
    // outside the WSCargas unit.
    const size_t types = soapTypeRegistry().entryCount();
    const size_t ports = soapPortRegistry().entries().size();
    registerWSCargas();
    registerWSCargas();
    EXPECT_EQ(soapTypeRegistry().entryCount(), types);
    EXPECT_EQ(soapPortRegistry().entries().size(), ports);
    EXPECT_EQ(figures().operations, 101u);
}

TEST(WSCargas, DumpShowsThePort)
{
    const QJsonObject port = findByKey(dump().value("ports").toArray(), "name", u"ICargas"_s);
    ASSERT_FALSE(port.isEmpty());
    EXPECT_EQ(port.value("guid").toString(), u"{84AE44A1-D31A-3469-0250-07F89224BC94}"_s);
    EXPECT_EQ(port.value("namespace").toString(), u"http://tempuri.org/"_s);
    EXPECT_EQ(port.value("encoding").toString(), u"utf-8"_s);
    EXPECT_EQ(port.value("soapAction").toString(), u"http://tempuri.org/ICargas/%operationName%"_s);
    // JSON arrays compare element by element, so the order of the options is part of the check.
    EXPECT_EQ(port.value("options").toArray(),
              (QJsonArray{u"hasNamespace"_s, u"hasDefaultSoapAction"_s, u"document"_s}));
    const QJsonArray ops = port.value("operations").toArray();
    // Has to stop the test on a mismatch, because first(), the index 1 and last() below need a
    // filled list.
    ASSERT_EQ(ops.size(), 101);
    EXPECT_EQ(ops.first().toObject().value("name").toString(), u"GerarEncaixeRetira"_s);
    EXPECT_EQ(ops[1].toObject().value("name").toString(), u"AtualizarPLPeObejtoPostalCorreios"_s);
    EXPECT_EQ(ops.last().toObject().value("name").toString(), u"AtualizarPrevisaoEntrega"_s);
    for (const QJsonValue& v : ops) {
        const QJsonObject op = v.toObject();
        const QString result = op.value("name").toString() + u"Result"_s;
        // For GerarEncaixeRetira the expected text is [ReturnName="GerarEncaixeRetiraResult"], and
        // the last parameter must bear that same result name.
        EXPECT_EQ(op.value("resultText").toString(), u"[ReturnName=\""_s + result + u"\"]"_s);
        EXPECT_EQ(op.value("flags").toInt(), 5);
        // The result is registered as a parameter after the real ones, so it is the last entry
        // even for an operation that takes none.
        const QJsonObject last = op.value("parameters").toArray().last().toObject();
        EXPECT_EQ(last.value("name").toString(), result);
        EXPECT_EQ(last.value("namespace").toString(), dc("ZUR.WebService"));
        EXPECT_EQ(last.value("flags").toInt(), 5);
    }
}

TEST(WSCargas, DumpShowsParameterRegistrationsAsTheOperationTableGivesThem)
{
    // An ns or item given as {} is an empty string. It equals what toString() returns for a key
    // that is absent from the dump, so such rows accept both an absent and an empty value.
    struct P {
        QString name, ns, item;
        int flags;
    };
    const QString carga = dc("Dominio.ObjetosDeValor.WebService.Carga");
    const QString arrays = u"http://schemas.microsoft.com/2003/10/Serialization/Arrays"_s;
    const struct {
        QString op;
        std::vector<P> params; // without the result's
    } cases[] = {
        {u"AtualizarPLPeObejtoPostalCorreios"_s, {{u"postagensCorreios"_s, carga, u"PostagemCorreios"_s, 4}}},
        {u"AverbarCarga"_s,
         {{u"numeroBooking"_s, {}, {}, 4}, {u"numeroOrgemServico"_s, {}, {}, 4},
          {u"forma"_s, dc("Dominio.Enumeradores"), {}, 0}}},
        {u"CriarFaixaTemperatura"_s, {{u"codigoIntegracao"_s, {}, {}, 4}, {u"descricao"_s, {}, {}, 4}}},
        {u"AtualizarFaixaTemperatura"_s,
         {{u"codigoIntegracao"_s, {}, {}, 4}, {u"descricao"_s, {}, {}, 4}, {u"faixaInicial"_s, {}, {}, 4},
          {u"faixaFinal"_s, {}, {}, 4}}},
        {u"InformarSeparacaoMercadoria"_s, {}},
        {u"BuscarCargasPorTransportadorV2"_s, {{u"naoRetornarCargasComplementares"_s, {}, {}, 4}}},
        {u"AgruparCargas"_s, {{u"ProtocoloCargas"_s, arrays, u"int"_s, 4}}},
        {u"AtualizarStatusPreCarga"_s,
         {{u"protocolo"_s, carga, {}, 4},
          {u"etapas"_s, dc("Dominio.ObjetosDeValor.WebService.GestaoPatio"), u"AtualizacaoStatusEtapa"_s, 4}}},
        {u"EncerrarCarga"_s, {{u"ObservacaoEncerramento"_s, {}, {}, 4}}},
        {u"BuscarCargasPorTransportador"_s, {}},
    };
    const QJsonArray ops = findByKey(dump().value("ports").toArray(), "name", u"ICargas"_s).value("operations").toArray();
    for (const auto& c : cases) {
        const QJsonArray params = findByKey(ops, "name", c.op).value("parameters").toArray();
        // The extra one is the result: AtualizarFaixaTemperatura lists four parameters and must
        // show five. An operation that is not found gives an empty list, which can never equal a
        // size of at least one, so a misspelt name fails here too.
        ASSERT_EQ(params.size(), qsizetype(c.params.size() + 1)) << c.op.toStdString();
        for (size_t i = 0; i < c.params.size(); ++i) {
            const QJsonObject p = params[qsizetype(i)].toObject();
            EXPECT_EQ(p.value("name").toString(), c.params[i].name) << c.op.toStdString();
            EXPECT_EQ(p.value("namespace").toString(), c.params[i].ns) << c.op.toStdString();
            EXPECT_EQ(p.value("itemName").toString(), c.params[i].item) << c.op.toStdString();
            EXPECT_EQ(p.value("flags").toInt(), c.params[i].flags) << c.op.toStdString();
        }
    }
}

TEST(WSCargas, DumpShowsTypesWithTheirElementsInWireOrder)
{
    const QJsonObject retorno = typeEntry(u"RetornoOfboolean"_s);
    EXPECT_EQ(retorno.value("namespace").toString(), dc("ZUR.WebService"));
    EXPECT_EQ(retorno.value("xmlName").toString(), u"RetornoOfboolean"_s);
    EXPECT_EQ(retorno.value("kind").toString(), u"class"_s);
    EXPECT_EQ(retorno.value("base").toString(), u"TRemotable"_s);
    // Name, type and flags of each element, in the order they must have on the wire. The loop
    // compares by index, so two elements that changed places would fail.
    const std::vector<std::tuple<QString, QString, int>> elements = {{u"CodigoMensagem"_s, u"int"_s, 1},
                                                                     {u"DataRetorno"_s, u"string"_s, 5},
                                                                     {u"Mensagem"_s, u"string"_s, 5},
                                                                     {u"Objeto"_s, u"boolean"_s, 1},
                                                                     {u"Status"_s, u"boolean"_s, 1}};
    const QJsonArray got = retorno.value("elements").toArray();
    ASSERT_EQ(got.size(), qsizetype(elements.size()));
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(got[qsizetype(i)].toObject().value("name").toString(), std::get<0>(elements[i]));
        EXPECT_EQ(got[qsizetype(i)].toObject().value("type").toString(), std::get<1>(elements[i]));
        EXPECT_EQ(got[qsizetype(i)].toObject().value("flags").toInt(), std::get<2>(elements[i]));
    }

    // The twin repeats the XML name and namespace of its class and differs in class name and base,
    // which here is RetornoOfboolean instead of TRemotable.
    const QJsonObject twin = typeEntry(u"RetornoOfboolean2"_s);
    EXPECT_TRUE(twin.value("twin").toBool());
    EXPECT_EQ(twin.value("base").toString(), u"RetornoOfboolean"_s);
    EXPECT_EQ(twin.value("xmlName").toString(), u"RetornoOfboolean"_s);
    EXPECT_EQ(twin.value("namespace").toString(), dc("ZUR.WebService"));

    // Class name and XML name differ here, and so does the item name from the class of the items:
    // it gives the element written for each one.
    const QJsonObject resumo = typeEntry(u"CargaResumo"_s);
    EXPECT_EQ(resumo.value("xmlName").toString(), u"Carga"_s);
    EXPECT_EQ(resumo.value("namespace").toString(), dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"));
    EXPECT_EQ(findByKey(resumo.value("elements").toArray(), "name", u"Pedidos"_s).value("itemName").toString(), u"Pedido"_s);

    const QJsonObject pagina = typeEntry(u"PaginacaoOfProtocolosoGuvdyq5"_s);
    const QJsonObject itens = findByKey(pagina.value("elements").toArray(), "name", u"Itens"_s);
    // The type is given by its class name, ArrayOfProtocolosDocumentos, while the item name is the
    // XML name Protocolos.
    EXPECT_EQ(itens.value("type").toString(), u"ArrayOfProtocolosDocumentos"_s);
    EXPECT_EQ(itens.value("itemName").toString(), u"Protocolos"_s);
    EXPECT_EQ(itens.value("flags").toInt(), 5);

    const QJsonObject conta = typeEntry(u"TipoContaBanco"_s);
    EXPECT_EQ(conta.value("kind").toString(), u"enumeration"_s);
    EXPECT_EQ(conta.value("namespace").toString(), dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    // The comparison covers the order of the values as well as their spelling, including the
    // accented one.
    EXPECT_EQ(conta.value("values").toArray(), (QJsonArray{u"Nenhum"_s, u"Corrente"_s, u"Poupança"_s, u"Salario"_s}));
    EXPECT_EQ(typeEntry(u"TipoIntegracao"_s).value("values").toArray().size(), 117);
    EXPECT_EQ(typeEntry(u"TipoEmbarcacao"_s).value("values").toArray().size(), 56);
    EXPECT_EQ(typeEntry(u"OrgaoEmissorRG"_s).value("namespace").toString(), dc("Dominio.ObjetosDeValor.Enumerador"));

    const QJsonObject cte = typeEntry(u"ArrayOfCTeEmbarcador"_s);
    EXPECT_EQ(cte.value("kind").toString(), u"array"_s);
    EXPECT_EQ(cte.value("xmlName").toString(), u"ArrayOfCTe"_s);
    // The item type is the class name CTeEmbarcador, which tells it from the other class whose XML
    // name is CTe. The array's own XML name stays ArrayOfCTe.
    EXPECT_EQ(cte.value("itemType").toString(), u"CTeEmbarcador"_s);
    EXPECT_EQ(cte.value("namespace").toString(), dc("Dominio.ObjetosDeValor.Embarcador.CTe"));
    EXPECT_EQ(typeEntry(u"ArrayOfstring"_s).value("namespace").toString(),
              u"http://schemas.microsoft.com/2003/10/Serialization/Arrays"_s);
}

// Runs the registry dump in a separate process, so nothing registered by the tests above can make
// it pass: the host has to register the port itself.
TEST(WSCargas, HostCommandPrintsTheRegistry)
{
    const QString host = QStringLiteral(TAROK_BINARY_DIR "/tarok-host");
    if (!QFile::exists(host))
        GTEST_SKIP() << "tarok-host is not built";
    QProcess p;
    p.start(host, {u"soap-registry"_s});
    // Waits at most 30 seconds. The result is also false when the program could not be started, so
    // both cases end the test before its output is read.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // The other clients register their ports beside it; the cargo port is found by name.
    QJsonObject cargas;
    for (const QJsonValue& port : o.value("ports").toArray())
        if (port.toObject().value("name").toString() == u"ICargas")
            cargas = port.toObject();
    ASSERT_FALSE(cargas.isEmpty());
    EXPECT_EQ(cargas.value("operations").toArray().size(), 101);
}
