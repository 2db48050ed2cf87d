/*
 * Checks the ports and types of several smaller SOAP and HTTP clients after both halves of their
 * registration have run. Two tests compare whole tables, one with type totals per unit and one
 * with port settings; the others pick single operations, parameters and types where order,
 * direction, flags or XML names matter. The tests read the shared registries and change them only
 * through registered(), which each calls first, so they can run alone or in any order.
 */
#include "platform/soap/AttributeText.h"
#include "platform/soap/PortRegistry.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/OtherServices.h"
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The clients are split over two calls, and the tables below cover both, so a test that made only
// one of them would miss ports or types.
void registered()
{
    registerOtherServicesFirst();
    registerOtherServicesLast();
}

// Serves for the expected row and for the totals counted from the registry, which makes the
// comparison field by field.
struct UnitTotals {
    const char* unit;
    int classes;      // complex-type registrations, twins included
    // A subset of classes and not an addition to it: ISMP's 88 classes are 44 types and their 44
    // twins.
    int twins;
    int arrays;
    // Summed over the unit's class entries, those of twins included.
    int itemNames;    // registered element texts
    // Entries of kind Builtin that a unit registers under its own name.
    int textTypes;
};

// Goes through all registry entries once for each unit and counts by kind, so an entry added to or
// dropped from one of these units changes a total.
TEST(OtherServices, EachClientRegistersItsTypes)
{
    registered();
    // Twins are not a given: SiviraFullWebService has 4 among its 35 classes and U_SDM has none,
    // so the two columns must be kept up separately.
    const UnitTotals expected[] = {
        {"SiviraFullWebService", 35, 4, 16, 6, 0},
        {"ISMP", 88, 44, 19, 29, 0},
        {"U_SDM", 2, 0, 2, 0, 0},
        {"WSTransacional", 2, 0, 1, 1, 0},
        {"InvoiceCareServices", 0, 0, 0, 0, 2},
    };
    const auto entries = soap::soapTypeRegistry().entries();
    for (const UnitTotals& u : expected) {
        // Filled by position, so the zeros must match the order of the counters in UnitTotals.
        UnitTotals got{u.unit, 0, 0, 0, 0, 0};
        for (const soap::TypeEntry& e : entries) {
            // Entries of other units are passed over, as the registry may also hold types
            // registered elsewhere in the process.
            if (e.type->unit() != QLatin1String(u.unit))
                continue;
            switch (e.type->kind()) {
            case soap::TypeKind::Class:
                ++got.classes;
                // isTwin adds 1 or 0, on top of the class count just raised.
                got.twins += e.type->isTwin();
                got.itemNames += int(e.elementTexts.size());
                break;
            case soap::TypeKind::Array: ++got.arrays; break;
            case soap::TypeKind::Builtin: ++got.textTypes; break;
            // Enumerations have no column, so adding one to a unit does not disturb this test.
            case soap::TypeKind::Enumeration: break;
            }
        }
        EXPECT_EQ(got.classes, u.classes) << u.unit;
        EXPECT_EQ(got.twins, u.twins) << u.unit;
        EXPECT_EQ(got.arrays, u.arrays) << u.unit;
        EXPECT_EQ(got.itemNames, u.itemNames) << u.unit;
        EXPECT_EQ(got.textTypes, u.textTypes) << u.unit;
    }
}

// One port as it must look after registration; operation names the sample whose SOAPAction is
// checked.
struct PortSettings {
    const char* name;
    const char* guid;
    QString ns;
    const char* encoding;
    QString soapAction; // of the operation below
    const char* operation;
    // False for the RPC ports and also for the HTTP GET and POST bindings.
    bool document;
    // Operations described by the port's interface, not those with a registration of their own:
    // the telemetry SOAP port has 27 here and none registered.
    int operations;
};

TEST(OtherServices, PortsAreRegisteredAsTheirTablesGiveThem)
{
    registered();
    // The hosts come from their settings; unset, they are the ".invalid" defaults.
    const QString telemetria = u"http://sivirafull.invalid/sivirafull/Service.asmx"_s;
    // The action follows no single pattern. ISMP puts the port name before the operation,
    // InvoiceCareServicesSoap only the namespace, the urn ports join with "#", and several ports
    // have an empty one. Encodings are compared with case, so "UTF-8" and "utf-8" are different
    // values.
    const PortSettings expected[] = {
        {"SiviraFullWebServiceSoap", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", telemetria, "utf-8", telemetria + u"/Autenticar"_s, "Autenticar", true, 27},
        {"SiviraFullWebServiceHttpGet", "{B967EE7D-5068-8102-A688-E873E4CF59D9}", telemetria, "utf-8", u""_s, "Autenticar", false, 11},
        {"SiviraFullWebServiceHttpPost", "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", telemetria, "utf-8", u""_s, "Autenticar", false, 11},
        {"LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", u"http://leitorcarnes.invalid/"_s, "UTF-8", u""_s, "xml", true, 1},
        {"ISDMCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", u"urn:U_SDM-ISDMCep"_s, "utf-8", u"urn:U_SDM-ISDMCep#ConsultaCep"_s, "ConsultaCep", false, 9},
        {"ISDM", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", u"urn:U_SDM-ISDM"_s, "utf-8", u"urn:U_SDM-ISDM#XmlArmazenado"_s, "XmlArmazenado", false, 9},
        {"ISMP", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", u"http://tempuri.org/"_s, "utf-8", u"http://tempuri.org/ISMP/InsereSMP"_s, "InsereSMP", true, 12},
        {"WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}", u"http://wstransacional.invalid"_s, "", u""_s, "execute", true, 1},
        {"InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", u"http://tempuri.org/"_s, "utf-8", u"http://tempuri.org/ObterDadosNFe"_s, "ObterDadosNFe", true, 2},
        {"VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}", u"http://tempuri.org/"_s, "utf-8", u"http://tempuri.org/getRotas"_s, "getRotas", true, 3},
        {"ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", u"urn:ATMWebSvr"_s, "ISO-8859-1", u"urn:ATMWebSvr#averbaATM"_s, "averbaATM", false, 7},
    };
    for (const PortSettings& p : expected) {
        const auto entry = soap::soapPortRegistry().port(QString::fromLatin1(p.name));
        // Both the entry and its interface pointer are needed below, so either one missing ends
        // the test at this port.
        ASSERT_TRUE(entry && entry->port) << p.name;
        EXPECT_EQ(entry->port->guid, QLatin1String(p.guid)) << p.name;
        EXPECT_EQ(entry->ns, p.ns) << p.name;
        EXPECT_EQ(entry->encoding, QLatin1String(p.encoding)) << p.name;
        EXPECT_EQ(soap::soapPortRegistry().soapAction(entry->name, QString::fromLatin1(p.operation)), p.soapAction) << p.name;
        EXPECT_EQ(bool(entry->options & soap::Document), p.document) << p.name;
        EXPECT_EQ(int(entry->port->operations.size()), p.operations) << p.name;
    }
}

// Arguments are passed by position, so a parameter in the wrong place would send a value under
// another name without any error.
TEST(OtherServices, OperationsKeepTheirParametersInCallOrder)
{
    registered();
    const auto& ports = soap::soapPortRegistry();
    const soap::OperationInfo* averba = ports.portInfo(u"ATMWebSvrPortType")->operation(u"averbaATM");
    ASSERT_TRUE(averba);
    // Must stop the test on a mismatch, because index 48 below is the last of the 49.
    ASSERT_EQ(averba->params.size(), 49u);
    EXPECT_EQ(averba->params[0].name, u"usuario");
    EXPECT_EQ(averba->params[2].name, u"codatm");
    // The spelling is the registered name; correcting it here alone would break the comparison.
    EXPECT_EQ(averba->params[33].name, u"ValorContainner");
    EXPECT_EQ(averba->params[48].name, u"TipoDeViagem");
    EXPECT_EQ(ports.portInfo(u"ATMWebSvrPortType")->operation(u"listaErros")->params.size(), 3u);

    const soap::OperationInfo* log = ports.portInfo(u"SiviraFullWebServiceSoap")->operation(u"GravarLog");
    // An empty result type is how an operation without a result is marked; AS_Execute below is the
    // same.
    EXPECT_TRUE(log->resultType.isEmpty());
    // The HTTP bindings carry every parameter as text and answer with their own arrays.
    const soap::OperationInfo* viaGet = ports.portInfo(u"SiviraFullWebServiceHttpGet")->operation(u"RetornarViagemDevolucao");
    for (const auto& p : viaGet->params)
        EXPECT_EQ(p.type, u"string") << p.name.toStdString();
    // The type is registered with the suffix Http, while the check below expects its XML name
    // without it, so the suffix must not reach the document.
    EXPECT_EQ(viaGet->resultType, u"ArrayOfRetornoDevolucaoHttp");
    EXPECT_EQ(soap::soapTypeRegistry().xmlName(*soap::soapTypeRegistry().findByName(u"ArrayOfRetornoDevolucaoHttp")).name,
              u"ArrayOfRetornoDevolucao");

    const soap::OperationInfo* apply = ports.portInfo(u"ISDM")->operation(u"AS_ApplyUpdates");
    // The list holds output parameters as well as inputs, so its length is not the number of
    // values a caller has to supply.
    EXPECT_EQ(apply->params[3].direction, soap::ParamDirection::InOut);
    EXPECT_EQ(apply->params[4].direction, soap::ParamDirection::Out);
    EXPECT_TRUE(ports.portInfo(u"ISDM")->operation(u"AS_Execute")->resultType.isEmpty());
    EXPECT_EQ(ports.portInfo(u"ISDM")->operation(u"XmlArmazenado")->resultType, u"unsignedByte");
}

// Compares attribute texts and flags exactly; an extra flag fails as much as a missing one.
TEST(OtherServices, RegistrationsOfResultsAndParameters)
{
    registered();
    const auto& ports = soap::soapPortRegistry();
    // ISMP: results optional and nillable, their parts nillable in the result's namespace; the token has none.
    const soap::NameLookup insere = ports.operation(u"ISMP", u"InserePreSMP");
    EXPECT_EQ(insere.text, u"[ReturnName=\"InserePreSMPResult\"]");
    EXPECT_EQ(insere.flags, soap::Optional | soap::Nillable);
    // The result part is looked up like a parameter, under the operation's name followed by
    // Result.
    const soap::NameLookup part = ports.parameter(u"ISMP", u"InserePreSMP", u"InserePreSMPResult");
    EXPECT_EQ(part.text, u"[Namespace=\"http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno\"]");
    EXPECT_EQ(part.flags, soap::Nillable);
    EXPECT_EQ(ports.parameter(u"ISMP", u"InserePontoSMP", u"listPontoSMP").text,
              u"[Namespace=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\", ArrayItemName=\"SMPPontoModeloIntegracao\"]");
    // Zero flags means neither optional nor nillable, in contrast to the result above.
    EXPECT_EQ(ports.parameter(u"ISMP", u"InserePontoSMP", u"idSMP").flags, 0u);
    EXPECT_TRUE(ports.parameter(u"ISMP", u"InserePontoSMP", u"token").text.isEmpty());
    // WSTransacional: "return", optional and unqualified, its items named "fields".
    EXPECT_EQ(ports.operation(u"WSTransacional", u"execute").flags, soap::Optional | soap::Unqualified);
    EXPECT_EQ(ports.parameter(u"WSTransacional", u"execute", u"arg0").flags, soap::Unqualified);
    // Here the result part is called "return", without the operation's name in front, and carries
    // an item name but no namespace.
    EXPECT_EQ(ports.parameter(u"WSTransacional", u"execute", u"return").text, u"[ArrayItemName=\"fields\"]");
    // The telemetry ports register no operation.
    EXPECT_TRUE(ports.port(u"SiviraFullWebServiceSoap")->operations.empty());
}

// Members are listed with the base's elements ahead of the type's own, and this order is the one
// in which the names are expected below.
TEST(OtherServices, ExtendedTypesCarryTheirBasesElementsFirst)
{
    registered();
    auto& types = soap::soapTypeRegistry();
    const soap::TypeInfo* reprogramado = types.findByName(u"SMPPontoReprogramacaoModeloIntegracao");
    ASSERT_TRUE(reprogramado);
    // Guards the fixed index 23, the last of 24 members.
    ASSERT_EQ(reprogramado->memberCount(), 24);
    EXPECT_EQ(reprogramado->members()[0].element->name, u"Apelido");
    EXPECT_EQ(reprogramado->members()[23].element->name, u"StatusPonto");
    const soap::TypeInfo* insere = types.findByName(u"RetornoInsereSMP");
    ASSERT_EQ(insere->memberCount(), 7);
    // The full expected sequence, so a base element that slipped behind the type's own would be
    // caught at its position.
    const char* order[] = {"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso", "AnoSMP", "IdSMP", "NumeroSMP"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(insere->members()[size_t(i)].element->name, QLatin1String(order[i]));
    EXPECT_EQ(types.findByName(u"RetornoInserePontoSMP")->base()->name(), u"RetornoMensagemModelo");
    // An element of a base qualifies with its own namespace.
    EXPECT_EQ(types.xmlName(*insere->members()[0].declaring).ns, u"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno");
}

// Types are found by a name that may differ from the one in the XML: PessoaTelemetria is written
// as Pessoa, a name that the cargo client also uses for a type of its own.
TEST(OtherServices, RenamedTypesKeepTheirXmlNames)
{
    registered();
    auto& types = soap::soapTypeRegistry();
    // The registered name comes first, the XML name second. The array is listed as well, since its
    // name has to be mapped separately from that of its item type.
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"ClienteTelemetria", u"Cliente"}, {u"MotoristaTelemetria", u"Motorista"}, {u"NotaFiscalTelemetria", u"NotaFiscal"},
        {u"PessoaTelemetria", u"Pessoa"}, {u"ProdutoTelemetria", u"Produto"}, {u"ViagemTelemetria", u"Viagem"},
        {u"ArrayOfNotaFiscalTelemetria", u"ArrayOfNotaFiscal"}, {u"ReturnDatasetEdicao", u"ReturnDataset"}};
    for (auto [name, xml] : names) {
        const soap::TypeInfo* t = types.findByName(QStringView(name));
        ASSERT_TRUE(t) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(types.xmlName(*t).name, QStringView(xml));
    }
    // Member counts guard against a lookup that lands on a different type with a similar name.
    EXPECT_EQ(types.findByName(u"NotaFiscalTelemetria")->memberCount(), 37);
    EXPECT_EQ(types.findByName(u"ViagemTelemetria")->memberCount(), 32);
    EXPECT_EQ(types.xmlName(*types.findByName(u"CepStruct")).ns, u"urn:ActionWebService");
}

} // namespace
