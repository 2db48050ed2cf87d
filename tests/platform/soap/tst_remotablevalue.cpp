/*
 * Tests a value object whose elements are described by a type and are read and written by name.
 * Setters take a kind of data each, mark the element as specified and reject a wrong name, kind or
 * range with a logic_error. Object and array elements are owned by the value, and the tests follow
 * that ownership through the live object count and through an observer that sees each release. The
 * order of release is part of the contract: arrays, then single objects, then the value itself.
 */
#include "platform/soap/RemotableValue.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include "tests/platform/soap/ProbeTypes.h"
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

std::unique_ptr<RemotableValue> make(const char* type) { return std::make_unique<RemotableValue>(probe::type(type)); }

// Returned as the base class pointer, the form in which setObject and SoapArray take ownership.
// The number tells one instance from another.
std::unique_ptr<Remotable> inner(int codigo)
{
    auto v = make("Inner");
    v->setInteger(u"Codigo", codigo);
    return v;
}

} // namespace

TEST(RemotableValue, NewValueHoldsDefaultsAndNothingSpecified)
{
    auto v = make("Outer");
    const char16_t* optional[] = {u"A", u"Dec", u"Itens", u"Quando", u"Numero", u"Flag", u"Cor", u"Mais",
                                  u"Qualquer", u"Grande", u"Byte", u"Curto", u"Cores", u"Livre", u"Textos"};
    // Reading an element that was never written must give its default and not fail, so isSpecified
    // is what tells "not set" from "set to the default".
    for (const char16_t* e : optional)
        EXPECT_FALSE(v->isSpecified(e)) << QString::fromUtf16(e).toStdString();
    EXPECT_TRUE(v->isSpecified(u"Texto")); // no optional flag: always stored
    EXPECT_EQ(v->text(u"Texto"), QString());
    EXPECT_EQ(v->number(u"Numero"), 0.0);
    EXPECT_FALSE(v->boolean(u"Flag"));
    EXPECT_EQ(v->enumName(u"Cor"), u"Azul"_s);
    EXPECT_EQ(v->value(u"A"), nullptr);
    EXPECT_EQ(v->decimal(u"Dec"), nullptr);
    EXPECT_TRUE(v->array(u"Itens").empty());
    EXPECT_FALSE(v->variant(u"Qualquer").isValid());
}

TEST(RemotableValue, WritingADefaultStillSpecifies)
{
    auto v = make("Outer");
    // Each value written here equals what a new value already holds. A setter that skipped
    // unchanged values would leave these elements unspecified.
    v->setDouble(u"Numero", 0.0);
    v->setBoolean(u"Flag", false);
    v->setEnumIndex(u"Cor", 0);
    v->setInteger(u"Grande", 0);
    v->setText(u"Livre", QString());
    for (const char16_t* e : {u"Numero", u"Flag", u"Cor", u"Grande", u"Livre"})
        EXPECT_TRUE(v->isSpecified(e)) << QString::fromUtf16(e).toStdString();
    EXPECT_FALSE(v->isSpecified(u"Curto"));
}

TEST(RemotableValue, WritingAnObjectTwiceHandsTheFirstBack)
{
    // The count is shared by the whole process, so the test compares with a starting figure rather
    // than with zero.
    const long base = DataContext::liveObjects();
    {
        auto v = make("Outer");
        std::unique_ptr<Remotable> first = inner(1);
        Remotable* firstPtr = first.get();
        EXPECT_EQ(v->setObject(u"A", std::move(first)), nullptr);
        std::unique_ptr<Remotable> back = v->setObject(u"A", inner(2));
        EXPECT_EQ(back.get(), firstPtr); // not released: it is the caller's again
        EXPECT_EQ(v->value(u"A")->integer(u"Codigo"), 2);
        // Three objects more than at the start: the outer value, the second inner object it now
        // owns, and the first one, which back holds.
        EXPECT_EQ(DataContext::liveObjects(), base + 3);
    }
    EXPECT_EQ(DataContext::liveObjects(), base);
}

TEST(RemotableValue, DestructionReleasesArraysFirstThenSingleObjects)
{
    std::vector<const Remotable*> released;
    auto v = make("Outer");
    auto a = inner(1);
    auto i1 = inner(2);
    auto i2 = inner(3);
    auto m1 = inner(4);
    auto dec = std::make_unique<XsDecimal>(u"1.5"_s);
    auto when = std::make_unique<XsDateTime>();
    // The addresses are taken before the moves below, since get() on a moved-from unique_ptr is
    // null. The expected order is the items of Itens, the item of Mais, then A, Dec and Quando,
    // and last the value that owned them.
    const std::vector<const Remotable*> expected = {i1.get(), i2.get(), m1.get(), a.get(), dec.get(), when.get(), v.get()};
    (void)v->setObject(u"A", std::move(a));
    (void)v->setObject(u"Dec", std::move(dec));
    SoapArray itens;
    itens.emplace_back(std::move(i1));
    itens.emplace_back(std::move(i2));
    (void)v->setArray(u"Itens", std::move(itens));
    (void)v->setObject(u"Quando", std::move(when));
    SoapArray mais;
    mais.emplace_back(std::move(m1));
    (void)v->setArray(u"Mais", std::move(mais));
    // Installed just before the release, so that what happens while the value is being filled is
    // not recorded.
    DataContext::setReleaseObserver([&](const Remotable& r) { released.push_back(&r); });
    v.reset();
    // The observer is static and its lambda refers to a local vector, so it must be removed before
    // the test returns.
    DataContext::setReleaseObserver({});
    EXPECT_EQ(released, expected);
}

TEST(RemotableValue, ReleaseOrderIsDeclarationOrderWhateverTheOrderOfWriting)
{
    std::vector<const Remotable*> released;
    auto v = make("Outer");
    auto a = inner(1);
    auto i1 = inner(2);
    auto m1 = inner(4);
    auto dec = std::make_unique<XsDecimal>(u"1.5"_s);
    // Written in the order Mais, Dec, Itens, A, but released as Itens, Mais, A, Dec. Storage that
    // followed the order of writing would fail here.
    const std::vector<const Remotable*> expected = {i1.get(), m1.get(), a.get(), dec.get(), v.get()};
    SoapArray mais;
    mais.emplace_back(std::move(m1));
    (void)v->setArray(u"Mais", std::move(mais));
    (void)v->setObject(u"Dec", std::move(dec));
    SoapArray itens;
    itens.emplace_back(std::move(i1));
    (void)v->setArray(u"Itens", std::move(itens));
    (void)v->setObject(u"A", std::move(a));
    // After squeeze an element that was never written must still answer as unspecified and null,
    // and the release order below must hold as before.
    v->squeeze();
    EXPECT_FALSE(v->isSpecified(u"Quando"));
    EXPECT_EQ(v->dateTime(u"Quando"), nullptr);
    DataContext::setReleaseObserver([&](const Remotable& r) { released.push_back(&r); });
    v.reset();
    DataContext::setReleaseObserver({});
    EXPECT_EQ(released, expected);
}

TEST(RemotableValue, ValueWithoutObjectsReleasesOnlyItself)
{
    std::vector<const Remotable*> released;
    auto v = make("Inner");
    v->setText(u"Nome", u"x"_s);
    const Remotable* self = v.get();
    DataContext::setReleaseObserver([&](const Remotable& r) { released.push_back(&r); });
    v.reset();
    DataContext::setReleaseObserver({});
    EXPECT_EQ(released, std::vector<const Remotable*>{self});
}

TEST(RemotableValue, MisuseIsAnErrorNamingClassMethodAndElement)
{
    auto v = make("Outer");
    // The numbers sit one step outside the range: 256 is past the largest unsigned byte, 255, and
    // -32769 is below the smallest 16-bit integer, -32768. The last case shows that element names
    // are matched by case: "a" is not "A".
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { v->setText(u"Nada", u"x"_s); }, "RemotableValue::setText: type 'Outer' has no element 'Nada'"},
        {[&] { v->setText(u"Numero", u"x"_s); }, "RemotableValue::setText: element 'Numero' of 'Outer' is double, not a string"},
        {[&] { v->setInteger(u"Byte", 256); }, "RemotableValue::setInteger: 256 is out of range for element 'Byte'"},
        {[&] { v->setInteger(u"Curto", -32769); }, "RemotableValue::setInteger: -32769 is out of range for element 'Curto'"},
        {[&] { v->setEnum(u"Cor", u"Roxo"); }, "RemotableValue::setEnum: 'Roxo' is no value of 'Cor'"},
        {[&] { (void)v->setObject(u"A", std::make_unique<XsDecimal>()); },
         "RemotableValue::setObject: a 'decimal' does not fit element 'A' of type 'Inner'"},
        {[&] { v->isSpecified(u"a"); }, "RemotableValue::isSpecified: type 'Outer' has no element 'a'"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached when the call returns normally, so a setter that silently accepts the value
            // fails the test. The exact text is compared because it has to name the method, the
            // element and, where it matters, the type.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(RemotableValue, EnumerationValuesByName)
{
    auto v = make("Outer");
    // The name is looked up among the values of the element's enumeration and can be read back as
    // an index or as the name, accented letter included.
    v->setEnum(u"Cor", u"Poupança");
    EXPECT_EQ(v->enumIndex(u"Cor"), 1);
    EXPECT_EQ(v->enumName(u"Cor"), u"Poupança"_s);
}
