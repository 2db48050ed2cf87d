/*
 * Tests the registry that ties type descriptions to XML names in both directions. registerClass
 * adds an entry with namespace and name, xmlName goes from type to name, and typeOf goes from name
 * to type. Element texts hang on a registered class and are also found through its descendants.
 * Types are identified by address, and the registry starts with the built-in XML Schema types, so
 * the tests compare entry counts with a starting figure.
 */
#include "platform/soap/TypeRegistry.h"
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

// The twin is made from *a, so a must be declared before it: members are initialised in
// declaration order.
struct Types {
    std::unique_ptr<TypeInfo> a = TypeInfo::makeClass(u"CargaResumo"_s, u"WSUnit"_s, {{u"Itens"_s, u"ArrayOfX"_s, 5}});
    std::unique_ptr<TypeInfo> twin = TypeInfo::makeTwin(*a, u"CargaResumo2"_s);
    std::unique_ptr<TypeInfo> other = TypeInfo::makeClass(u"Outra"_s, u"WSUnit"_s, {});
};

} // namespace

TEST(TypeRegistry, FirstRegistrationWinsAndRepeatsAreIgnored)
{
    TypeRegistry r;
    Types t;
    const size_t builtins = r.entryCount();
    r.registerClass(*t.a, u"urn:one"_s, u"CargaResumo"_s, u"Carga"_s);
    // The other namespace and the other external name are both ignored, because type and
    // registered name match the existing entry.
    r.registerClass(*t.a, u"urn:two"_s, u"CargaResumo"_s, u"Outro"_s); // same type, same name
    EXPECT_EQ(r.entryCount(), builtins + 1);
    r.registerClass(*t.a, u"urn:two"_s, u"Segundo"_s); // another name: a second entry
    EXPECT_EQ(r.entryCount(), builtins + 2);
    // With two entries for one type, xmlName answers from the first, while typeOf finds the type
    // under either entry's name.
    const auto name = r.xmlName(*t.a);
    EXPECT_EQ(name.ns, u"urn:one"_s);
    EXPECT_EQ(name.name, u"Carga"_s); // the external name is the XML name
    EXPECT_EQ(r.typeOf(u"urn:one", u"Carga"), t.a.get());
    // Once an external name is given, the plain registered name no longer leads to the type.
    EXPECT_EQ(r.typeOf(u"urn:one", u"CargaResumo"), nullptr);
    EXPECT_EQ(r.typeOf(u"urn:two", u"Segundo"), t.a.get());
}

TEST(TypeRegistry, TypeOfFindsTheTypeNotItsTwin)
{
    TypeRegistry r;
    Types t;
    r.registerClass(*t.a, u"urn:one"_s, u"CargaResumo"_s, u"Carga"_s);
    // Base and twin share one XML name. Going from type to name works for both, but going from
    // name to type must give the base, which was registered first.
    r.registerClass(*t.twin, u"urn:one"_s, u"CargaResumo"_s, u"Carga"_s);
    EXPECT_EQ(r.typeOf(u"urn:one", u"Carga"), t.a.get());
    EXPECT_EQ(r.xmlName(*t.twin).name, u"Carga"_s);
    EXPECT_TRUE(t.twin->isA(*t.a));
    EXPECT_EQ(t.twin->memberCount(), 1); // a member-less subtype keeps its base's elements
}

TEST(TypeRegistry, ElementTextsFollowTheirClassAndAncestors)
{
    TypeRegistry r;
    Types t;
    const size_t before = r.entryCount();
    r.registerElementText(*t.a, u"Itens"_s, u"[ArrayItemName=\"X\"]"_s); // not registered yet: dropped
    EXPECT_EQ(r.entryCount(), before);
    r.registerClass(*t.a, u"urn:one"_s, u"CargaResumo"_s);
    // The text dropped above was not kept aside for later: registering the class does not bring it
    // back.
    EXPECT_EQ(r.elementText(*t.a, u"Itens"), QString());
    r.registerElementText(*t.a, u"Itens"_s, u"[ArrayItemName=\"Pedido\"]"_s);
    r.registerClass(*t.twin, u"urn:one"_s, u"CargaResumo"_s);
    EXPECT_EQ(r.elementText(*t.twin, u"Itens"), u"[ArrayItemName=\"Pedido\"]"_s); // from the ancestor
    // The item name is the ArrayItemName value in the text of member 0, Itens, which the twin has
    // from its base.
    EXPECT_EQ(r.itemName(*t.twin, 0), u"Pedido"_s);
    EXPECT_EQ(r.elementText(*t.a, u"Outro"), QString());
}

TEST(TypeRegistry, DefaultsAndOnTheSpotRegistration)
{
    TypeRegistry r;
    Types t;
    // With empty arguments the namespace is "urn:" plus the unit name, WSUnit, and the name is the
    // type's own.
    r.registerClass(*t.a, {}, {});
    EXPECT_EQ(r.xmlName(*t.a).ns, u"urn:WSUnit"_s);
    EXPECT_EQ(r.xmlName(*t.a).name, u"CargaResumo"_s);
    const size_t before = r.entryCount();
    // Asking for a name is not a pure read: an unknown type is registered with the defaults, which
    // adds one entry.
    const auto asked = r.xmlName(*t.other); // asked for unregistered
    EXPECT_EQ(asked.ns, u"urn:WSUnit"_s);
    EXPECT_EQ(asked.name, u"Outra"_s);
    EXPECT_EQ(r.entryCount(), before + 1);
}

TEST(TypeRegistry, BuiltInsAreRegisteredAtStart)
{
    TypeRegistry r;
    const struct {
        const char16_t* name;
        Builtin builtin;
    } cases[] = {{u"string", Builtin::String},     {u"int", Builtin::Int},         {u"long", Builtin::Long},
                 {u"short", Builtin::Short},       {u"unsignedByte", Builtin::UnsignedByte},
                 {u"boolean", Builtin::Boolean},   {u"double", Builtin::Double},   {u"decimal", Builtin::Decimal},
                 {u"dateTime", Builtin::DateTime}, {u"anyType", Builtin::AnyType}};
    // Each built-in must be found with its namespace and by bare name, and both ways must lead to
    // the same description.
    for (const auto& c : cases) {
        const TypeInfo* t = r.typeOf(u"http://www.w3.org/2001/XMLSchema", c.name);
        ASSERT_NE(t, nullptr) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(t->builtin(), c.builtin);
        EXPECT_EQ(r.findByName(c.name), t);
    }
}
