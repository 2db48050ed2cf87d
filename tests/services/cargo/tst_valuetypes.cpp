/*
 * Checks the WSCargas value types in the type registry against a table compiled in from an include
 * file. Each table row becomes one parameterized test, which finds the type by class name,
 * rewrites its elements in the table's own notation and compares the two texts. Two further tests
 * walk the entry list to pair classes with their twins, and look up types that share an XML name
 * by namespace. The registry is shared state, so each test calls cargotest::registered() before
 * its first lookup.
 */
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeRegistry.h"
#include "tests/services/cargo/CargoFixture.h"
#include <QSet>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

// Aggregate initialization fills these fields in declared order, so the order here is the column
// order of the table. Swapping type and xmlName would still compile, as both are char16_t strings,
// and would mix up the two names.
struct Row {
    const char* ns;
    const char16_t* type;
    const char16_t* xmlName;
    const char16_t* elements;
};

const Row rows[] = {
#include "tests/services/cargo/ValueTypeTable.inc"
};

// A class's elements as the schema tables write them:
// `Name` type (flags[, item `Item`]), separated by a middle dot.
QString tableNotation(const TypeInfo& t)
{
    QStringList out;
    for (const ElementInfo& e : t.ownElements()) {
        // A built-in type such as int is written bare, while a registered class, enumeration or
        // array name is put in backquotes, as the table has it.
        const bool builtin = builtinByName(e.type) != Builtin::None;
        QString flags = flagLetters(e.flags);
        const QString item = soapTypeRegistry().itemName(t, t.memberIndex(e.name));
        if (!item.isEmpty())
            flags += u", item `"_s + item + u'`';
        // The three-argument arg() replaces all markers in one pass, so a percent sign inside a
        // name or type is not taken for a marker.
        out << u"`%1` %2 (%3)"_s.arg(e.name, builtin ? e.type : u'`' + e.type + u'`', flags);
    }
    return out.join(u" · "_s);
}

} // namespace

class ValueType : public ::testing::TestWithParam<Row> {};

TEST_P(ValueType, IsRegisteredAsTheSchemaTableGivesIt)
{
    cargotest::registered();
    const Row& row = GetParam();
    const QString name = QString::fromUtf16(row.type);
    const TypeInfo* t = soapTypeRegistry().findByName(name);
    // Stops this row here, since the checks below dereference t.
    ASSERT_NE(t, nullptr) << name.toStdString();
    EXPECT_EQ(t->kind(), TypeKind::Class);
    EXPECT_EQ(t->unit(), u"WSCargas"_s);
    EXPECT_EQ(t->base(), nullptr) << "no type of the service extends another";
    const auto q = soapTypeRegistry().xmlName(*t);
    EXPECT_EQ(q.ns, cargotest::dc(row.ns)) << name.toStdString();
    EXPECT_EQ(q.name, QString::fromUtf16(row.xmlName)) << name.toStdString();
    EXPECT_EQ(tableNotation(*t).toStdString(), QString::fromUtf16(row.elements).toStdString()) << name.toStdString();
    // Looked up by namespace and XML name, the type comes back, never its twin.
    EXPECT_EQ(soapTypeRegistry().typeOf(q.ns, q.name), t) << name.toStdString();
    // Every element type is registered, so requests and responses can be built.
    for (int i = 0; i < t->memberCount(); ++i)
        EXPECT_NE(soapTypeRegistry().memberType(*t, i), nullptr)
            << name.toStdString() << "." << t->members()[size_t(i)].element->name.toStdString();
}

// The class name becomes the test's name suffix. GoogleTest accepts only unique suffixes made of
// ASCII letters, digits and underscores, so a class may appear in the table just once.
INSTANTIATE_TEST_SUITE_P(Cargas, ValueType, ::testing::ValuesIn(rows),
                         [](const auto& info) { return QString::fromUtf16(info.param.type).toStdString(); });

TEST(ValueTypes, EachClassIsFollowedLaterByItsGlobalElementTwin)
{
    cargotest::registered();
    const std::vector<TypeEntry> entries = soapTypeRegistry().entries();
    QSet<QString> seen;
    for (const TypeEntry& e : entries) {
        if (e.type->unit() != u"WSCargas" || e.type->kind() != TypeKind::Class)
            continue;
        if (!e.type->isTwin()) {
            // An XML name contains no space, so the joined key stands for exactly one pair of
            // namespace and XML name.
            seen.insert(e.ns + u' ' + e.xmlName());
            continue;
        }
        // The set holds only classes met earlier in the walk, so a twin listed before its class
        // fails here even if the class follows later.
        EXPECT_TRUE(seen.contains(e.ns + u' ' + e.xmlName())) << e.xmlName().toStdString();
        EXPECT_EQ(e.type->memberCount(), e.type->base()->memberCount());
    }
    for (const Row& row : rows) {
        const TypeInfo* t = soapTypeRegistry().findByName(QString::fromUtf16(row.type));
        ASSERT_NE(t, nullptr);
        // Twins are matched by the address of their base, not by name. Each match adds 1, so both
        // a class without a twin and one registered with two fail.
        int twins = 0;
        for (const TypeEntry& e : entries)
            twins += e.type->isTwin() && e.type->base() == t;
        EXPECT_EQ(twins, 1) << QString::fromUtf16(row.type).toStdString();
    }
}

TEST(ValueTypes, SharedXmlNamesAreToldApartByTheirNamespace)
{
    cargotest::registered();
    // Motorista, for instance, appears under three namespaces and must give three classes:
    // MotoristaObjetosDeValor, Motorista and MotoristaRest. A lookup that ignored the namespace
    // could satisfy one of them at most.
    const struct {
        const char* ns;
        const char16_t* xmlName;
        const char16_t* type;
    } cases[] = {
        {"Dominio.ObjetosDeValor.Embarcador.NFe", u"NotaFiscal", u"NotaFiscalNFe"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", u"NotaFiscal", u"NotaFiscalCTe"},
        {"Dominio.ObjetosDeValor.WebService.Carga", u"NotaFiscal", u"NotaFiscalCarga"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", u"CTe", u"CTeEmbarcador"},
        {"Dominio.ObjetosDeValor.WebService.CTe", u"CTe", u"CTeWebService"},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", u"Veiculo", u"Veiculo"},
        {"Dominio.ObjetosDeValor.WebService.Rest", u"Veiculo", u"VeiculoRest"},
        {"Dominio.ObjetosDeValor.WebService.Carga", u"Pedido", u"Pedido"},
        {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", u"Pedido", u"PedidoUnilever"},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", u"Pedido", u"PedidoEncaixeRetira"},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", u"Pedido", u"PedidoResumo"},
        {"Dominio.ObjetosDeValor.WebService.Carga", u"Protocolos", u"Protocolos"},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", u"Protocolos", u"ProtocolosDocumentos"},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", u"CentroResultado", u"CentroResultado"},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", u"CentroResultado", u"CentroResultadoConfiguracaoContabil"},
        {"Dominio.ObjetosDeValor", u"Motorista", u"MotoristaObjetosDeValor"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", u"Motorista", u"Motorista"},
        {"Dominio.ObjetosDeValor.WebService.Rest", u"Motorista", u"MotoristaRest"},
        {"Dominio.ObjetosDeValor.WebService.Carga", u"CargaCancelamento", u"CargaCancelamento"},
        {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", u"CargaCancelamento", u"CargaCancelamentoCargaCancelamento"},
    };
    for (const auto& c : cases) {
        const TypeInfo* t = soapTypeRegistry().typeOf(cargotest::dc(c.ns), QString::fromUtf16(c.xmlName));
        ASSERT_NE(t, nullptr) << c.ns;
        EXPECT_EQ(t->name(), QString::fromUtf16(c.type)) << c.ns;
    }
}
