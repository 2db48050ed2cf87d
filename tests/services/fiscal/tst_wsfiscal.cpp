/*
 * Checks the ports and types that registerWSMDFe puts into the shared registries against the row
 * tables of FiscalTables.inc. Each in-process test registers first, looks its rows up by name and
 * compares single properties, or a whole parameter or element list rendered as one string in the
 * table's notation. Registration therefore runs many times in one process, and the counts hold
 * only if a repeat adds nothing. The last test does not use these registries: it runs the
 * tarok-host binary and counts the ports and types in the JSON it prints.
 */
#include "platform/soap/AttributeText.h"
#include "platform/soap/PortRegistry.h"
#include "platform/soap/SoapFlags.h"
#include "platform/soap/TypeRegistry.h"
#include "services/fiscal/WSMDFe.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

// Rows of one port must stand in registration order, because the order test derives an operation's
// index from how many rows of that port came before.
struct OperationRow {
    const char16_t* port;
    const char16_t* operation;
    const char16_t* result;
    // Compared as one string with the result of paramNotation, so separators, backquotes and flag
    // letters must match exactly.
    const char16_t* params;
};
// One class. The row covers the elements the class declares itself, not those it inherits.
struct TypeRow {
    const char16_t* unit;
    // A data-contract path without the common prefix. It goes straight through dc, so the short
    // forms "message" and "arrays" of SimpleRow have no meaning here.
    const char* ns;
    const char16_t* type;
    const char16_t* xmlName;
    const char16_t* elements;
};
// An enumeration or an array. The row does not say which; the registered kind decides how content
// is read.
struct SimpleRow {
    const char16_t* unit;
    const char* ns; // a data-contract path, or "message" or "arrays"
    const char16_t* type;
    const char16_t* xmlName;
    const char16_t* content; // values of an enumeration, item type of an array
};

#include "tests/services/fiscal/FiscalTables.inc"

const QString serviceNs = u"http://tempuri.org/"_s;
const QString messageNs = u"http://schemas.microsoft.com/Message"_s;
const QString arraysNs = u"http://schemas.microsoft.com/2003/10/Serialization/Arrays"_s;
// With an empty path this gives the bare prefix, whose length paramNotation uses to shorten a
// namespace.
QString dc(const QString& path) { return u"http://schemas.datacontract.org/2004/07/"_s + path; }

// Expands the short forms that paramNotation writes, except "-", which stands for no namespace
// there and has no counterpart here.
QString nsOfRow(const char* ns)
{
    const QString s = QString::fromLatin1(ns);
    return s == u"message" ? messageNs : s == u"arrays" ? arraysNs : dc(s);
}

// The parameters of an operation as the table writes them, from the registry.
QString paramNotation(const QString& port, const OperationInfo& op)
{
    QStringList out;
    for (const ParamInfo& p : op.params) {
        // Name and type come from the operation's description, while the namespace, item name and
        // flags come from what was registered for that parameter on this port.
        const NameLookup reg = soapPortRegistry().parameter(port, op.name, p.name);
        const AttributeText attrs = AttributeText::parse(reg.text);
        QString ns = attrs.value(u"Namespace");
        if (ns == messageNs)
            ns = u"message"_s;
        else if (ns == arraysNs)
            ns = u"arrays"_s;
        else if (ns.isEmpty())
            ns = u"-"_s;
        else
            ns.remove(0, dc({}).size());
        // All four values go into a single arg call, which substitutes them in one pass, so a
        // percent sign inside a value is not taken for a placeholder. The parenthesis stays open
        // for the optional item name.
        QString s = u"`%1` %2 (%3, %4"_s.arg(p.name, p.type, ns, flagLetters(reg.flags));
        if (const QString item = attrs.value(u"ArrayItemName"); !item.isEmpty())
            s += u", item `"_s + item + u'`';
        out << s + u')';
    }
    return out.join(u" · "_s);
}

// Renders a class as its table row does: built-in types plain, other types in backquotes, an
// array's item name after the flags.
QString tableNotation(const TypeInfo& t)
{
    QStringList out;
    for (const ElementInfo& e : t.ownElements()) {
        const bool builtin = builtinByName(e.type) != Builtin::None;
        QString flags = flagLetters(e.flags);
        // Item names are kept by member index, which also counts inherited members, so the
        // position in ownElements would not do.
        if (const QString item = soapTypeRegistry().itemName(t, t.memberIndex(e.name)); !item.isEmpty())
            flags += u", item `"_s + item + u'`';
        out << u"`%1` %2 (%3)"_s.arg(e.name, builtin ? e.type : u'`' + e.type + u'`', flags);
    }
    return out.join(u" · "_s);
}

// This one call has to bring in all three fiscal ports, not only IMDFe; the port test below would
// fail otherwise.
void registered() { registerWSMDFe(); }

} // namespace

// Compares each port's settings and then the pattern that its operations share: flags, return
// name, result part and SOAPAction.
TEST(WSFiscal, EachPortIsRegisteredAsItsTableGivesIt)
{
    registered();
    const struct {
        const char16_t* port;
        const char* guid;
        const char16_t* unit;
        // Counts registered parameters without the result entry that each operation adds.
        size_t operations, parameterRegistrations;
    } ports[] = {
        {u"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", u"WSNFe", 34, 48},
        {u"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", u"WSCTe", 42, 68},
        {u"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", u"WSMDFe", 11, 17},
    };
    for (const auto& c : ports) {
        const QString name = QString::fromUtf16(c.port);
        const std::optional<PortEntry> p = soapPortRegistry().port(name);
        // Stops the test here, since the optional is dereferenced in the lines that follow.
        ASSERT_TRUE(p) << name.toStdString();
        EXPECT_EQ(p->unit, QString::fromUtf16(c.unit));
        EXPECT_EQ(p->port->guid, QString::fromLatin1(c.guid));
        EXPECT_EQ(p->ns, serviceNs);
        EXPECT_EQ(p->encoding, u"utf-8"_s);
        EXPECT_TRUE(p->options & Document);
        ASSERT_EQ(p->operations.size(), c.operations) << name.toStdString();
        size_t params = 0;
        for (const OperationEntry& op : p->operations) {
            // Every operation registers its result last: its name followed by Result, o n, in ZUR.WebService.
            ASSERT_FALSE(op.params.empty());
            // Leaves out the result entry. The assertion above keeps the unsigned subtraction from
            // wrapping on an empty list.
            params += op.params.size() - 1;
            EXPECT_EQ(op.flags, Optional | Nillable);
            EXPECT_EQ(op.resultText, u"[ReturnName=\""_s + op.name + u"Result\"]"_s);
            EXPECT_EQ(op.params.back().name, op.name + u"Result"_s);
            EXPECT_EQ(op.params.back().text, u"[Namespace=\""_s + dc(u"ZUR.WebService"_s) + u"\"]"_s);
            EXPECT_EQ(soapPortRegistry().soapAction(name, op.name), serviceNs + name + u'/' + op.name);
        }
        EXPECT_EQ(params, c.parameterRegistrations) << name.toStdString();
    }
}

// Walks the table row by row and expects the registry's operation at the same position, with the
// same result type and parameters.
TEST(WSFiscal, OperationsAndParametersAreInTheTablesOrder)
{
    registered();
    QHash<QString, int> seen;
    for (const OperationRow& row : operationRows) {
        const QString port = QString::fromUtf16(row.port);
        const PortInfo* info = soapPortRegistry().portInfo(port);
        ASSERT_NE(info, nullptr);
        // operator[] creates a missing count as 0, so a port's first row gets index 0, its second
        // 1, even if rows of different ports are mixed.
        const int index = seen[port]++;
        ASSERT_LT(size_t(index), info->operations.size());
        const OperationInfo& op = info->operations[size_t(index)];
        EXPECT_EQ(op.name, QString::fromUtf16(row.operation)) << port.toStdString() << " #" << index;
        EXPECT_EQ(op.resultType, QString::fromUtf16(row.result)) << op.name.toStdString();
        EXPECT_EQ(paramNotation(port, op).toStdString(), QString::fromUtf16(row.params).toStdString())
            << op.name.toStdString();
        // The result type must resolve too, so an operation without a result would fail here.
        EXPECT_NE(soapTypeRegistry().findByName(op.resultType), nullptr) << op.name.toStdString();
        for (const ParamInfo& p : op.params)
            EXPECT_NE(soapTypeRegistry().findByName(p.type), nullptr) << op.name.toStdString() << "." << p.name.toStdString();
    }
    // The loop only proves that the rows match the start of each port's list. These counts fix the
    // number of rows, and the port test fixes the registered side at the same 34, 42 and 11.
    EXPECT_EQ(seen.value(u"INFe"_s), 34);
    EXPECT_EQ(seen.value(u"ICTe"_s), 42);
    EXPECT_EQ(seen.value(u"IMDFe"_s), 11);
}

// Carries no state; the parameter makes each table row a test of its own, so one wrong type does
// not hide the others.
class FiscalType : public ::testing::TestWithParam<TypeRow> {};

TEST_P(FiscalType, IsRegisteredAsTheSchemaTableGivesIt)
{
    registered();
    const TypeRow& row = GetParam();
    const QString name = QString::fromUtf16(row.type);
    const TypeInfo* t = soapTypeRegistry().findByName(name);
    ASSERT_NE(t, nullptr) << name.toStdString();
    EXPECT_EQ(t->kind(), TypeKind::Class);
    EXPECT_EQ(t->unit(), QString::fromUtf16(row.unit));
    const auto q = soapTypeRegistry().xmlName(*t);
    EXPECT_EQ(q.ns, dc(QString::fromLatin1(row.ns)));
    EXPECT_EQ(q.name, QString::fromUtf16(row.xmlName));
    // The lookup by XML name must lead back to the class itself, although its twin is registered
    // under the same namespace and name.
    EXPECT_EQ(soapTypeRegistry().typeOf(q.ns, q.name), t);
    EXPECT_EQ(tableNotation(*t).toStdString(), QString::fromUtf16(row.elements).toStdString());
    // Runs over all members, inherited ones included, unlike the element comparison above.
    for (int i = 0; i < t->memberCount(); ++i)
        EXPECT_NE(soapTypeRegistry().memberType(*t, i), nullptr) << t->members()[size_t(i)].element->name.toStdString();
    // Adds 1 for an entry that is a twin, is based on this class and shares its qualified name.
    // Exactly one must exist: 0 means the twin is missing, 2 that it was registered again.
    int twins = 0;
    for (const TypeEntry& e : soapTypeRegistry().entries())
        twins += e.type->isTwin() && e.type->base() == t && e.ns == q.ns && e.xmlName() == q.name;
    EXPECT_EQ(twins, 1);
}

// The type name becomes the test's suffix, so googletest needs the names in typeRows to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fiscal, FiscalType, ::testing::ValuesIn(typeRows),
                         [](const auto& info) { return QString::fromUtf16(info.param.type).toStdString(); });

TEST(WSFiscal, EnumerationsAndArraysAreRegisteredAsTheirTablesGiveThem)
{
    registered();
    for (const SimpleRow& row : simpleRows) {
        const QString name = QString::fromUtf16(row.type);
        const TypeInfo* t = soapTypeRegistry().findByName(name);
        ASSERT_NE(t, nullptr) << name.toStdString();
        EXPECT_EQ(t->unit(), QString::fromUtf16(row.unit)) << name.toStdString();
        const auto q = soapTypeRegistry().xmlName(*t);
        EXPECT_EQ(q.ns, nsOfRow(row.ns)) << name.toStdString();
        EXPECT_EQ(q.name, QString::fromUtf16(row.xmlName)) << name.toStdString();
        // An enumeration is compared by its values joined in order, so a reordered value fails as
        // well as a missing one.
        if (t->kind() == TypeKind::Enumeration)
            EXPECT_EQ(t->values().join(u" · "_s), QString::fromUtf16(row.content)) << name.toStdString();
        else {
            EXPECT_EQ(t->kind(), TypeKind::Array) << name.toStdString();
            EXPECT_EQ(t->itemType(), QString::fromUtf16(row.content)) << name.toStdString();
        }
    }
}

TEST(WSFiscal, SharedTypesAreTheCargoClientsRegisteredOnce)
{
    registered();
    QSet<QString> names;
    for (const TypeEntry& e : soapTypeRegistry().entries()) {
        // A class and its twin share namespace and XML name. The suffix keeps that pair from
        // counting as a duplicate, while two classes or two twins under one name still do.
        const QString key = e.ns + u' ' + e.xmlName() + (e.type->isTwin() ? u" twin"_s : QString());
        EXPECT_FALSE(names.contains(key)) << "registered twice: " << key.toStdString();
        names.insert(key);
    }
    // A few of the shared types the fiscal ports carry, each the cargo client's.
    for (const char16_t* shared : {u"Veiculo", u"Pessoa", u"Empresa", u"Protocolos", u"NotaFiscalNFe", u"CTeEmbarcador",
                                   u"CTeWebService", u"RetornoOfboolean", u"PaginacaoOfint", u"StatusMDFe"}) {
        const TypeInfo* t = soapTypeRegistry().findByName(QString::fromUtf16(shared));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->unit(), u"WSCargas"_s) << QString::fromUtf16(shared).toStdString();
    }
    // Two toll vouchers under one XML name, told apart by namespace.
    EXPECT_EQ(soapTypeRegistry().typeOf(dc(u"Dominio.ObjetosDeValor.MDFe"_s), u"ValePedagio")->name(), u"ValePedagio"_s);
    EXPECT_EQ(soapTypeRegistry().typeOf(dc(u"Dominio.ObjetosDeValor.WebService.Carga"_s), u"ValePedagio")->name(),
              u"ValePedagioCarga"_s);
    EXPECT_EQ(soapTypeRegistry().typeOf(dc(u"Dominio.ObjetosDeValor.MDFe"_s), u"ArrayOfValePedagio")->name(),
              u"ArrayOfValePedagio"_s);
}

TEST(WSFiscal, HostCommandPrintsTheThreePortsAndTheirTypes)
{
    const QString host = QStringLiteral(TAROK_BINARY_DIR "/tarok-host");
    // The binary is a separate build target, so its absence skips the test and does not fail it.
    if (!QFile::exists(host))
        GTEST_SKIP() << "tarok-host is not built";
    QProcess p;
    p.start(host, {u"soap-registry"_s});
    // Waits up to 30 seconds; the result is also false if the process could not be started.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Output that is not valid JSON gives an empty object, so the counts below come out as 0 and
    // fail.
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    QHash<QString, qsizetype> operations;
    for (const QJsonValue& v : o.value("ports").toArray())
        operations.insert(v.toObject().value("name").toString(), v.toObject().value("operations").toArray().size());
    // The host fills its own registries in its own process, so ICargas is there without any
    // registration in this test.
    EXPECT_EQ(operations.value(u"ICargas"_s), 101);
    EXPECT_EQ(operations.value(u"INFe"_s), 34);
    EXPECT_EQ(operations.value(u"ICTe"_s), 42);
    EXPECT_EQ(operations.value(u"IMDFe"_s), 11);
    QHash<QString, int> classes, simple;
    for (const QJsonValue& v : o.value("types").toArray()) {
        const QJsonObject t = v.toObject();
        // Whatever is not of kind "class" lands in simple, so enumerations and arrays are counted
        // together per unit.
        ++(t.value("kind").toString() == u"class" ? classes : simple)[t.value("unit").toString()];
    }
    // The types only each port carries, each class with its twin.
    EXPECT_EQ(classes.value(u"WSNFe"_s), 2 * 15);
    EXPECT_EQ(classes.value(u"WSCTe"_s), 2 * 36);
    EXPECT_EQ(classes.value(u"WSMDFe"_s), 2 * 10);
    // Only the sum is checked, here 9; a shift between the two addends would not show.
    EXPECT_EQ(simple.value(u"WSNFe"_s), 3 + 6);
    EXPECT_EQ(simple.value(u"WSCTe"_s), 10 + 10);
    EXPECT_EQ(simple.value(u"WSMDFe"_s), 1 + 4);
}
