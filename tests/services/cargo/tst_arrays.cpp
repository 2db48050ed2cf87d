/*
 * Checks how arrays travel as XML and how array types are told apart in the registry. The first
 * test fills a small test-only record with enumeration, integer, text and variant arrays, compares
 * the written XML with the expected form, then reads it back through the same type. The second
 * looks up cargo array types by namespace and XML name together, since the XML name alone is
 * shared by several types. Both depend on the cargo types being registered first.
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
using cargotest::dc;

namespace {

// The record is built on the first call and then reused. The table is static because the returned
// TypeInfo is used by reference for the rest of the run. Each element gives its name, its array
// type and the item type of that array.
const TypeInfo& holder()
{
    static const TypeInfo* type = [] {
        cargotest::registered();
        static TypeTable table(u"Teste"_s);
        return &table.add(ClassDef{u"urn:teste"_s, u"Listas"_s,
                                   {{u"Dias"_s, u"ArrayOfDiaSemana"_s, F::on, u"DiaSemana"_s},
                                    {u"Numeros"_s, u"ArrayOfint"_s, F::on, u"int"_s},
                                    {u"Textos"_s, u"ArrayOfstring"_s, F::on, u"string"_s},
                                    {u"Variantes"_s, u"ArrayOfanyType"_s, F::on, u"anyType"_s}}},
                          false);
    }();
    return *type;
}

} // namespace

TEST(Arrays, SimpleItemsGoAsItemElementsInTheArraysNamespace)
{
    RemotableValue v(holder());
    SoapArray dias, numeros, textos, variantes;
    // Enumeration items are held by position: 0 is written as Domingo and 6 as Sabado.
    dias.emplace_back(EnumValue{0});
    dias.emplace_back(EnumValue{6});
    numeros.emplace_back(qint64(-1));
    textos.emplace_back(u"um"_s);
    // An empty text is still an item. It goes out as an empty string element and the array reads
    // back with two items, not one.
    textos.emplace_back(QString());
    // The items of this array have no common type, so each element carries an xsi:type taken from
    // the value it holds: 5 goes as xsd:int, x as xsd:string and true as xsd:boolean.
    variantes.emplace_back(QVariant(5));
    variantes.emplace_back(QVariant(u"x"_s));
    variantes.emplace_back(QVariant(true));
    (void)v.setArray(u"Dias", std::move(dias));
    (void)v.setArray(u"Numeros", std::move(numeros));
    (void)v.setArray(u"Textos", std::move(textos));
    (void)v.setArray(u"Variantes", std::move(variantes));
    const QByteArray xml = cargotest::writeValue(v, u"urn:teste"_s, u"Listas"_s);
    // Both sides pass through canonicalXml, because the expected text is broken over lines and
    // indented for reading.
    EXPECT_EQ(canonicalXml(xml), canonicalXml(R"(<t:Listas xmlns:t="urn:teste"
        xmlns:e="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores"
        xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays"
        xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
        <t:Dias><e:DiaSemana>Domingo</e:DiaSemana><e:DiaSemana>Sabado</e:DiaSemana></t:Dias>
        <t:Numeros><a:int>-1</a:int></t:Numeros>
        <t:Textos><a:string>um</a:string><a:string/></t:Textos>
        <t:Variantes><a:anyType xsi:type="xsd:int">5</a:anyType><a:anyType xsi:type="xsd:string">x</a:anyType>
          <a:anyType xsi:type="xsd:boolean">true</a:anyType></t:Variantes></t:Listas>)"));
    const auto back = MessageReader().value(xml, holder());
    // Asserted, not just expected, because the three positions are indexed next.
    ASSERT_EQ(back->array(u"Variantes").size(), 3u);
    EXPECT_EQ(std::get<QVariant>(back->array(u"Variantes")[0]), QVariant(5));
    EXPECT_EQ(std::get<QVariant>(back->array(u"Variantes")[1]), QVariant(u"x"_s));
    EXPECT_EQ(std::get<QVariant>(back->array(u"Variantes")[2]), QVariant(true));
    EXPECT_EQ(std::get<EnumValue>(back->array(u"Dias")[1]).index, 6);
    EXPECT_EQ(back->array(u"Textos").size(), 2u);
}

TEST(Arrays, SameXmlNameInOtherNamespacesIsAnotherType)
{
    cargotest::registered();
    // Each row pairs a namespace tail and an XML name with the registered type and item type they
    // must lead to. For example, ArrayOfPedido under WebService.Carga.Resumo gives
    // ArrayOfPedidoResumo with PedidoResumo items, while under WebService.Carga it gives
    // ArrayOfPedido with Pedido items.
    const struct {
        const char* ns;
        const char16_t* xmlName;
        const char16_t* type;
        const char16_t* item;
    } cases[] = {
        {"Dominio.ObjetosDeValor.WebService.Carga", u"ArrayOfPedido", u"ArrayOfPedido", u"Pedido"},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", u"ArrayOfPedido", u"ArrayOfPedidoResumo", u"PedidoResumo"},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", u"ArrayOfPedido", u"ArrayOfPedidoEncaixeRetira",
         u"PedidoEncaixeRetira"},
        {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", u"ArrayOfPedido", u"ArrayOfPedidoUnilever", u"PedidoUnilever"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", u"ArrayOfNotaFiscal", u"ArrayOfNotaFiscalNFe", u"NotaFiscalNFe"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", u"ArrayOfNotaFiscal", u"ArrayOfNotaFiscalCTe", u"NotaFiscalCTe"},
        {"Dominio.ObjetosDeValor.WebService.Carga", u"ArrayOfNotaFiscal", u"ArrayOfNotaFiscalCarga", u"NotaFiscalCarga"},
        {"Dominio.ObjetosDeValor", u"ArrayOfMotorista", u"ArrayOfMotoristaObjetosDeValor", u"MotoristaObjetosDeValor"},
        {"Dominio.ObjetosDeValor.WebService.Rest", u"ArrayOfMotorista", u"ArrayOfMotoristaRest", u"MotoristaRest"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", u"ArrayOfMotorista", u"ArrayOfMotorista", u"Motorista"},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", u"ArrayOfProtocolos", u"ArrayOfProtocolosDocumentos",
         u"ProtocolosDocumentos"},
        {"Dominio.ObjetosDeValor.WebService.Carga", u"ArrayOfProtocolos", u"ArrayOfProtocolos", u"Protocolos"},
        {"Dominio.ObjetosDeValor.WebService.CTe", u"ArrayOfCTe", u"ArrayOfCTeWebService", u"CTeWebService"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", u"ArrayOfBlocoCarregamento",
         u"ArrayOfBlocoCarregamentoMontagemCarga", u"BlocoCarregamentoMontagemCarga"},
    };
    for (const auto& c : cases) {
        const TypeInfo* t = soapTypeRegistry().typeOf(dc(c.ns), c.xmlName);
        ASSERT_NE(t, nullptr) << c.ns;
        EXPECT_EQ(t->name(), QString::fromUtf16(c.type)) << c.ns;
        EXPECT_EQ(t->itemType(), QString::fromUtf16(c.item)) << c.ns;
    }
    // A known XML name in a namespace that does not define it finds nothing; the lookup must not
    // fall back to a type of the same name elsewhere.
    EXPECT_EQ(soapTypeRegistry().typeOf(dc("ZUR.WebService"), u"ArrayOfPedido"), nullptr);
    int pedido = 0;
    // Each match adds 1. The table above has four ArrayOfPedido rows, so a total of 4 means that
    // no further type of that name is registered unnoticed.
    for (const TypeEntry& e : soapTypeRegistry().entries())
        pedido += e.type->unit() == u"WSCargas" && e.xmlName() == u"ArrayOfPedido";
    EXPECT_EQ(pedido, 4);
}
