/*
 * Checks that enumeration values of the cargo client are written by name and read back to the same
 * position. The tests share one record, built from the registry, that has an element for each of
 * the client's enumerations, so a newly registered one is covered without editing a list. Tests
 * set elements by position or by value name, write the record and compare the XML or the value
 * read back.
 */
#include "platform/soap/MessageReader.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/TypeTable.h"
#include "tests/services/cargo/CargoFixture.h"
#include "tests/support/XmlCanonical.h"
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

// A test-only record with one optional element per enumeration of the cargo client.
const TypeInfo& allEnumerations()
{
    // Built once, after registration, since the elements are collected from the registry. The
    // enumeration's name serves as both element name and element type, which is why the tests can
    // address an element by its enumeration.
    static const TypeInfo* type = [] {
        cargotest::registered();
        std::vector<ElementInfo> elements;
        for (const TypeEntry& e : soapTypeRegistry().entries())
            if (e.type->unit() == u"WSCargas" && e.type->kind() == TypeKind::Enumeration)
                elements.push_back({e.name, e.name, F::o});
        static TypeTable table(u"Teste"_s);
        return &table.add(ClassDef{u"urn:teste"_s, u"TodasEnumeracoes"_s, elements}, false);
    }();
    return *type;
}

} // namespace

TEST(Enumerations, EveryValueGoesOnTheWireByItsNameAndReadsBack)
{
    const TypeInfo& type = allEnumerations();
    ASSERT_EQ(type.memberCount(), 91);
    int longest = 0;
    for (int i = 0; i < type.memberCount(); ++i)
        longest = std::max<int>(longest, soapTypeRegistry().memberType(type, i)->values().size());
    EXPECT_EQ(longest, 117); // TipoIntegracao
    // Each round sets every enumeration at once, so 117 rounds cover all values. Shorter
    // enumerations stay on their last value: one with 2 values uses index 0, then index 1 for each
    // later k.
    for (int k = 0; k < longest; ++k) {
        RemotableValue v(type);
        for (int i = 0; i < type.memberCount(); ++i) {
            const TypeInfo& e = *soapTypeRegistry().memberType(type, i);
            v.setEnumIndex(e.name(), std::min<int>(k, e.values().size() - 1));
        }
        const QByteArray xml = cargotest::writeValue(v, u"urn:teste"_s, u"TodasEnumeracoes"_s);
        const auto back = MessageReader().value(xml, type);
        for (int i = 0; i < type.memberCount(); ++i) {
            const QString& name = type.members()[size_t(i)].element->name;
            ASSERT_EQ(back->enumIndex(name), v.enumIndex(name)) << name.toStdString() << " value " << k;
        }
    }
}

TEST(Enumerations, NonAsciiValueNamesAreSentUnchanged)
{
    // The record's elements follow the registration order: Dominio.Enumeradores before the others.
    const TypeInfo& type = allEnumerations();
    RemotableValue v(type);
    v.setEnum(u"TipoContaBanco", u"Poupança");
    v.setEnum(u"TipoEmbarcacao", u"LançamentoDeLinhas");
    v.setEnum(u"TipoPagamento", u"A_Pagar");
    const QByteArray xml = cargotest::writeValue(v, u"urn:teste"_s, u"TodasEnumeracoes"_s);
    // The bytes c3 a7 are ç in UTF-8. The literal is split before the a, which would otherwise be
    // read as part of the hex escape. The second form accepts a prefixed element name.
    EXPECT_TRUE(xml.contains("<TipoContaBanco>Poupan\xc3\xa7" "a</TipoContaBanco>") ||
                xml.contains(">Poupan\xc3\xa7" "a<"));
    // TipoPagamento was set last but is written first: the order of the record decides, not the
    // order of the calls.
    EXPECT_EQ(canonicalXml(xml), canonicalXml(R"(<t:TodasEnumeracoes xmlns:t="urn:teste">
        <t:TipoPagamento>A_Pagar</t:TipoPagamento>
        <t:TipoContaBanco>Poupança</t:TipoContaBanco><t:TipoEmbarcacao>LançamentoDeLinhas</t:TipoEmbarcacao>
        </t:TodasEnumeracoes>)"));
}

TEST(Enumerations, NewElementHoldsTheFirstValueAndIsNotSent)
{
    const TypeInfo& type = allEnumerations();
    RemotableValue v(type);
    const struct {
        const char16_t* enumeration;
        const char16_t* first;
    } cases[] = {{u"ClassificacaoNFe", u"Todos"}, {u"TipoEmbarcacao", u"Nenhum"}, {u"FormaAverbacaoCTE", u"Definitiva"},
                 {u"ParametroRateioFormula", u"todos"}, {u"OrgaoEmissorRG", u"Nenhum"}};
    for (const auto& c : cases) {
        // An untouched element already answers with its first value, so only isSpecified tells it
        // from one that was set to that value. The writer goes by the latter, which leaves the
        // root empty below.
        EXPECT_EQ(v.enumName(c.enumeration), QString::fromUtf16(c.first));
        EXPECT_FALSE(v.isSpecified(c.enumeration));
    }
    EXPECT_EQ(canonicalXml(cargotest::writeValue(v, u"urn:teste"_s, u"TodasEnumeracoes"_s)),
              canonicalXml(R"(<t:TodasEnumeracoes xmlns:t="urn:teste"/>)"));
}

TEST(Enumerations, AValueNameBelongsToItsEnumerationOnly)
{
    RemotableValue v(allEnumerations());
    EXPECT_THROW(v.setEnum(u"TipoPessoa", u"Sim"), std::logic_error);
    EXPECT_THROW(v.setEnum(u"OpcaoSimNao", u"Fisica"), std::logic_error);
    // The name has to match exactly; without the cedilla it is unknown and throws.
    EXPECT_THROW(v.setEnum(u"TipoContaBanco", u"Poupanca"), std::logic_error);
    // TipoDocumentoCTe and TipoDocumentoAnulacao share "NFe" and stay two types.
    v.setEnum(u"TipoDocumentoCTe", u"NFe");
    v.setEnum(u"TipoDocumentoAnulacao", u"NFe");
    EXPECT_NE(soapTypeRegistry().findByName(u"TipoDocumentoCTe"), soapTypeRegistry().findByName(u"TipoDocumentoAnulacao"));
}
