/*
 * Tests the registry of service ports and the parser for bracketed attribute texts. A port goes in
 * through registerPort, and later calls attach options, a default action, operation texts and
 * parameter texts to that entry. The tests then read it back by name, either whole through port()
 * or piecewise through soapAction, operation and parameter. The rules checked are which repeats
 * are ignored, which replace and which accumulate, and what a lookup returns when it finds
 * nothing.
 */
#include "platform/soap/AttributeText.h"
#include "platform/soap/PortRegistry.h"
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

// The sample port has one operation, so the entries that later registrations touch can be counted
// against a known start.
PortInfo portInfo()
{
    return PortInfo{u"ICargas"_s, u"{GUID}"_s, u"WSCargas"_s, {{u"AtualizarPLPeObejtoPostalCorreios"_s, {}, {}}}};
}

} // namespace

TEST(PortRegistry, SecondRegistrationOfAPortChangesNothing)
{
    PortRegistry r;
    const PortInfo p = portInfo();
    r.registerPort(p, u"urn:first/"_s, u"utf-8"_s);
    // The same port comes with another namespace and encoding. Both must be dropped, not merged,
    // so the entry still reads urn:first/ and utf-8.
    r.registerPort(p, u"urn:second/"_s, u"iso-8859-1"_s);
    ASSERT_EQ(r.entries().size(), 1u);
    EXPECT_EQ(r.port(u"ICargas")->ns, u"urn:first/"_s);
    EXPECT_EQ(r.port(u"ICargas")->encoding, u"utf-8"_s);
    EXPECT_EQ(r.port(u"ICargas")->options, unsigned(HasNamespace));
}

TEST(PortRegistry, PortWithoutNamespaceTakesTheUnitsUrn)
{
    PortRegistry r;
    const PortInfo p = portInfo();
    // With an empty namespace the registry builds one from unit and port: "urn:" + "WSCargas" +
    // "-" + "ICargas". HasNamespace stays clear, which tells a built namespace from a given one.
    r.registerPort(p, {}, u"utf-8"_s);
    EXPECT_EQ(r.port(u"ICargas")->ns, u"urn:WSCargas-ICargas"_s);
    EXPECT_EQ(r.port(u"ICargas")->options & HasNamespace, 0u);
    // Without a default action: namespace, "#" and the operation.
    EXPECT_EQ(r.soapAction(u"ICargas", u"Op"), u"urn:WSCargas-ICargas#Op"_s);
}

TEST(PortRegistry, SoapActionTemplates)
{
    // Each occurrence of %operationName% is replaced, not just the first, and a template without
    // it is returned unchanged. The empty template must give an empty action: falling back to
    // namespace, "#" and operation would give "urn:x/#GerarEncaixeRetira".
    const struct {
        const char16_t* tmpl;
        const char16_t* expected;
    } cases[] = {{u"http://tempuri.org/ICargas/%operationName%", u"http://tempuri.org/ICargas/GerarEncaixeRetira"},
                 {u"", u""},
                 {u"fixed", u"fixed"},
                 {u"%operationName%/%operationName%", u"GerarEncaixeRetira/GerarEncaixeRetira"}};
    for (const auto& c : cases) {
        PortRegistry r;
        const PortInfo p = portInfo();
        r.registerPort(p, u"urn:x/"_s, u"utf-8"_s);
        r.registerDefaultSoapAction(p, QString::fromUtf16(c.tmpl));
        EXPECT_EQ(r.soapAction(u"ICargas", u"GerarEncaixeRetira"), QString::fromUtf16(c.expected));
        // The flag is set for the empty template too, so it records that an action was registered,
        // not that the action has text.
        EXPECT_TRUE(r.port(u"ICargas")->options & HasDefaultSoapAction);
    }
}

TEST(PortRegistry, OperationsAndParametersAreFoundWhateverTheirCase)
{
    PortRegistry r;
    const PortInfo p = portInfo();
    r.registerPort(p, u"urn:x/"_s, u"utf-8"_s);
    // Invoke options add to the bits already there: Document must survive the registration of
    // Soap12, and HasNamespace must survive both.
    r.registerInvokeOption(p, Document);
    r.registerInvokeOption(p, Soap12);
    EXPECT_EQ(r.port(u"ICargas")->options, unsigned(HasNamespace | Document | Soap12));

    r.registerOperation(p, u"AtualizarPLPeObejtoPostalCorreios"_s, {}, u"[ReturnName=\"R\"]"_s, 5);
    // Differs from the line before in case alone, so it updates the same operation. Text and flags
    // are both replaced here: flags go from 5 to 1, where combining them would have left 5.
    r.registerOperation(p, u"atualizarplpeobejtopostalcorreios"_s, {}, u"[ReturnName=\"R2\"]"_s, 1);
    r.registerParameter(p, u"ATUALIZARPLPEOBEJTOPOSTALCORREIOS"_s, u"postagensCorreios"_s, {}, u"[Namespace=\"a\"]"_s, 4);
    // For a parameter the text is replaced but the flags combine, so 4 and then 1 read back as 5.
    // Operations behave differently.
    r.registerParameter(p, u"AtualizarPLPeObejtoPostalCorreios"_s, u"POSTAGENSCORREIOS"_s, {}, u"[Namespace=\"b\"]"_s, 1);
    const auto entry = r.port(u"ICargas");
    ASSERT_EQ(entry->operations.size(), 1u);
    ASSERT_EQ(entry->operations[0].params.size(), 1u);
    EXPECT_EQ(entry->operations[0].params[0].flags, 5u); // flags are added
    EXPECT_EQ(entry->operations[0].params[0].text, u"[Namespace=\"b\"]"_s);

    const NameLookup op = r.operation(u"ICargas", u"atualizarPLPEobejtoPOSTALcorreios");
    EXPECT_EQ(op.externalName, u"AtualizarPLPeObejtoPostalCorreios"_s); // as written at registration
    EXPECT_EQ(op.text, u"[ReturnName=\"R2\"]"_s);
    EXPECT_EQ(op.flags, 1u);
    const NameLookup param = r.parameter(u"ICargas", u"AtualizarPLPeObejtoPostalCorreios", u"postagenscorreios");
    EXPECT_EQ(param.externalName, u"postagensCorreios"_s);
    // A miss is no error: the name asked for comes back as the external name, with empty text and
    // no flags, so a caller can use the result without testing for a hit.
    const NameLookup none = r.parameter(u"ICargas", u"AtualizarPLPeObejtoPostalCorreios", u"outro");
    EXPECT_EQ(none.externalName, u"outro"_s);
    EXPECT_EQ(none.text, QString());
    EXPECT_EQ(none.flags, 0u);
}

TEST(AttributeText, ParsesTheRegisteredLists)
{
    const struct {
        const char16_t* text;
        const char16_t* external;
        // A vector of pairs, so the comparison also fixes the order of the attributes, which must
        // be the order in the text.
        std::vector<std::pair<QString, QString>> attrs;
    } cases[] = {
        {u"[ArrayItemName=\"ModeloVeicular\"]", u"", {{u"ArrayItemName"_s, u"ModeloVeicular"_s}}},
        {u"[Namespace=\"urn:a/b\", ArrayItemName=\"int\"]", u"",
         {{u"Namespace"_s, u"urn:a/b"_s}, {u"ArrayItemName"_s, u"int"_s}}},
        {u"Externo[ReturnName=\"OpResult\"]", u"Externo", {{u"ReturnName"_s, u"OpResult"_s}}},
        {u"", u"", {}},
        {u"SoNome", u"SoNome", {}},
    };
    for (const auto& c : cases) {
        const AttributeText a = AttributeText::parse(QString::fromUtf16(c.text));
        EXPECT_EQ(a.externalName, QString::fromUtf16(c.external));
        EXPECT_EQ(a.attributes, c.attrs) << QString::fromUtf16(c.text).toStdString();
    }
    // format turns such a list back into text, with the same quotes and the same comma and space
    // that parse reads.
    EXPECT_EQ(AttributeText::format({{u"Namespace"_s, u"urn:a"_s}, {u"ArrayItemName"_s, u"int"_s}}),
              u"[Namespace=\"urn:a\", ArrayItemName=\"int\"]"_s);
}
