#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XsDateTime.h"
#include "platform/soap/XsDecimal.h"
#include "tests/platform/soap/ProbeTypes.h"
#include "tests/support/XmlCanonical.h"
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

std::unique_ptr<RemotableValue> make(const char* type) { return std::make_unique<RemotableValue>(probe::type(type)); }

std::unique_ptr<Remotable> inner(std::optional<int> codigo, std::optional<QString> nome = {})
{
    auto v = make("Inner");
    if (codigo)
        v->setInteger(u"Codigo", *codigo);
    if (nome)
        v->setText(u"Nome", *nome);
    return v;
}

std::unique_ptr<RemotableValue> fullOuter()
{
    auto v = make("Outer");
    (void)v->setObject(u"A", inner(5));
    (void)v->setObject(u"Dec", std::make_unique<XsDecimal>(u"12.50"_s));
    SoapArray itens;
    itens.emplace_back(inner({}, u"a"_s));
    itens.emplace_back(std::unique_ptr<Remotable>());
    (void)v->setArray(u"Itens", std::move(itens));
    (void)v->setObject(u"Quando", std::make_unique<XsDateTime>());
    v->setText(u"Texto", u"olá <&>"_s);
    v->setDouble(u"Numero", 1234.5);
    v->setBoolean(u"Flag", true);
    v->setEnum(u"Cor", u"Poupança");
    SoapArray mais;
    mais.emplace_back(inner(1));
    mais.emplace_back(inner(2));
    (void)v->setArray(u"Mais", std::move(mais));
    v->setVariant(u"Qualquer", QVariant(7));
    v->setInteger(u"Grande", 9007199254740993LL);
    v->setInteger(u"Byte", 255);
    v->setInteger(u"Curto", -5);
    SoapArray cores;
    cores.emplace_back(EnumValue{0});
    cores.emplace_back(EnumValue{2});
    (void)v->setArray(u"Cores", std::move(cores));
    v->setText(u"Livre", u"x"_s);
    SoapArray textos;
    textos.emplace_back(u"p"_s);
    textos.emplace_back(u"q"_s);
    (void)v->setArray(u"Textos", std::move(textos));
    return v;
}

const char* const fullOuterXml = R"(<p:Outer xmlns:p="urn:probe:types" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <p:A><p:Codigo>5</p:Codigo></p:A>
  <p:Dec>12.50</p:Dec>
  <p:Itens><p:Inner><p:Nome>a</p:Nome></p:Inner><p:Inner xsi:nil="true"/></p:Itens>
  <p:Quando>0001-01-01T00:00:00</p:Quando>
  <p:Texto>olá &lt;&amp;&gt;</p:Texto>
  <p:Numero>1234.5</p:Numero>
  <p:Flag>true</p:Flag>
  <p:Cor>Poupança</p:Cor>
  <Mais><p:Codigo>1</p:Codigo></Mais>
  <Mais><p:Codigo>2</p:Codigo></Mais>
  <p:Qualquer xsi:type="xsd:int">7</p:Qualquer>
  <p:Grande>9007199254740993</p:Grande>
  <p:Byte>255</p:Byte>
  <p:Curto>-5</p:Curto>
  <p:Cores><p:Cor>Azul</p:Cor><p:Cor>Verde</p:Cor></p:Cores>
  <Livre>x</Livre>
  <p:Textos><p:string>p</p:string><p:string>q</p:string></p:Textos>
</p:Outer>)";

QByteArray write(const RemotableValue& v)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    MessageWriter().writeValue(w, probe::ns, u"Outer"_s, v);
    return out;
}

// Switches the process to Brazilian Portuguese for one scope.
struct BrazilianLocale {
    QLocale before = QLocale();
    bool cLocale = std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr;
    BrazilianLocale() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~BrazilianLocale()
    {
        QLocale::setDefault(before);
        std::setlocale(LC_ALL, "C");
    }
};

} // namespace

TEST(MessageWriter, WritesEveryKindOfElementInWireOrder)
{
    EXPECT_EQ(canonicalXml(write(*fullOuter())), canonicalXml(fullOuterXml));
}

TEST(MessageWriter, NewValueSendsOnlyItsElementsWithoutTheOptionalFlag)
{
    EXPECT_EQ(canonicalXml(write(*make("Outer"))),
              canonicalXml(R"(<p:Outer xmlns:p="urn:probe:types"><p:Texto/></p:Outer>)"));
}

TEST(MessageWriter, SpecifiedButAbsentObjectsGoAsNilWhereAllowed)
{
    auto v = make("Outer");
    (void)v->setObject(u"A", nullptr);
    (void)v->setObject(u"Dec", nullptr);
    (void)v->setArray(u"Itens", {});
    (void)v->setArray(u"Mais", {}); // unbounded and empty: nothing to write
    EXPECT_EQ(canonicalXml(write(*v)), canonicalXml(R"(<p:Outer xmlns:p="urn:probe:types"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
        <p:A i:nil="true"/><p:Dec i:nil="true"/><p:Itens/><p:Texto/></p:Outer>)"));
}

TEST(MessageWriter, AnAbsentObjectWhereNilIsNotAllowedIsRefused)
{
    const struct {
        const char16_t* element;
        const char* message;
    } cases[] = {
        {u"Inner", "element 'Inner' of 'Holder' has no value and is not nillable"},
        {u"Quando", "element 'Quando' of 'Holder' has no value and is not nillable"},
    };
    for (const auto& c : cases) {
        auto v = make("Holder");
        (void)v->setObject(c.element, nullptr);
        try {
            (void)write(*v);
            ADD_FAILURE() << "written: " << c.message;
        } catch (const SoapError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // With a value each goes.
    auto v = make("Holder");
    (void)v->setObject(u"Inner", inner(1));
    (void)v->setObject(u"Quando", std::make_unique<XsDateTime>(u"2026-12-15T06:00:00"_s));
    EXPECT_EQ(canonicalXml(write(*v)), canonicalXml(R"(<p:Outer xmlns:p="urn:probe:types">
        <p:Inner><p:Codigo>1</p:Codigo></p:Inner><p:Quando>2026-12-15T06:00:00</p:Quando></p:Outer>)"));
}

TEST(MessageWriter, OutputIsTheSameUnderABrazilianLocale)
{
    BrazilianLocale pt;
    if (!pt.cLocale)
        std::fprintf(stderr, "note: no pt_BR C locale here; Qt's default locale is Brazilian only\n");
    EXPECT_EQ(QLocale().decimalPoint(), u","_s);
    EXPECT_EQ(canonicalXml(write(*fullOuter())), canonicalXml(fullOuterXml));
}

TEST(MessageWriter, RoundTripKeepsEveryElement)
{
    const auto original = fullOuter();
    const QByteArray xml = write(*original);
    const auto back = MessageReader().value(xml, probe::type("Outer"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->value(u"A")->integer(u"Codigo"), 5);
    EXPECT_FALSE(back->value(u"A")->isSpecified(u"Nome"));
    EXPECT_EQ(back->decimal(u"Dec")->text(), u"12.50"_s);
    ASSERT_EQ(back->array(u"Itens").size(), 2u);
    EXPECT_EQ(static_cast<const RemotableValue*>(std::get<std::unique_ptr<Remotable>>(back->array(u"Itens")[0]).get())
                  ->text(u"Nome"),
              u"a"_s);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(back->array(u"Itens")[1]));
    EXPECT_EQ(back->dateTime(u"Quando")->text(), u"0001-01-01T00:00:00"_s);
    EXPECT_EQ(back->text(u"Texto"), u"olá <&>"_s);
    EXPECT_EQ(back->number(u"Numero"), 1234.5);
    EXPECT_TRUE(back->boolean(u"Flag"));
    EXPECT_EQ(back->enumName(u"Cor"), u"Poupança"_s);
    EXPECT_EQ(back->array(u"Mais").size(), 2u);
    EXPECT_EQ(back->variant(u"Qualquer"), QVariant(7));
    EXPECT_EQ(back->integer(u"Grande"), 9007199254740993LL);
    EXPECT_EQ(back->integer(u"Byte"), 255);
    EXPECT_EQ(back->integer(u"Curto"), -5);
    ASSERT_EQ(back->array(u"Cores").size(), 2u);
    EXPECT_EQ(std::get<EnumValue>(back->array(u"Cores")[1]).index, 2);
    EXPECT_EQ(back->text(u"Livre"), u"x"_s);
    ASSERT_EQ(back->array(u"Textos").size(), 2u);
    EXPECT_EQ(std::get<QString>(back->array(u"Textos")[1]), u"q"_s);
    EXPECT_EQ(write(*back), xml);
}

TEST(MessageWriter, DoubleLexicalForms)
{
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {{0.0, u"0"}, {-2.25, u"-2.25"}, {0.1, u"0.1"}, {1e21, u"1e+21"},
                 {HUGE_VAL, u"INF"}, {-HUGE_VAL, u"-INF"}, {std::nan(""), u"NaN"}};
    BrazilianLocale pt;
    for (const auto& c : cases) {
        auto v = make("Outer");
        v->setDouble(u"Numero", c.value);
        const QString expected = u"<p:Outer xmlns:p=\"urn:probe:types\"><p:Texto/><p:Numero>"_s
            + QString::fromUtf16(c.text) + u"</p:Numero></p:Outer>"_s;
        EXPECT_EQ(canonicalXml(write(*v)), canonicalXml(expected.toUtf8())) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(MessageWriter, RequestCarriesParametersInCallOrder)
{
    probe::registerProbe();
    auto outer = make("Outer");
    outer->setText(u"Texto", u"t"_s);
    SoapArray lista;
    lista.emplace_back(u"a"_s);
    lista.emplace_back(u"b"_s);
    const Argument args[] = {u"oi"_s, qint64(3), static_cast<const Remotable*>(outer.get()), &lista};
    const SoapRequest r = MessageWriter().request(u"IProbe", u"ping", args);
    EXPECT_EQ(r.soapAction, u"urn:probe:service/IProbe/Ping"_s);
    EXPECT_EQ(r.contentType, "text/xml; charset=utf-8");
    EXPECT_EQ(canonicalXml(r.body), canonicalXml(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">
      <s:Body><t:Ping xmlns:t="urn:probe:service/">
        <t:texto>oi</t:texto><t:numero>3</t:numero>
        <t:outer><p:Texto xmlns:p="urn:probe:types">t</p:Texto></t:outer>
        <t:lista><p:string xmlns:p="urn:probe:types">a</p:string><p:string xmlns:p="urn:probe:types">b</p:string></t:lista>
      </t:Ping></s:Body></s:Envelope>)"));

    const Argument nils[] = {QString(), qint64(0), static_cast<const Remotable*>(nullptr), std::monostate{}};
    EXPECT_EQ(canonicalXml(MessageWriter().request(u"IProbe", u"Ping", nils).body),
              canonicalXml(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"
        xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body><t:Ping xmlns:t="urn:probe:service/">
        <t:texto/><t:numero>0</t:numero><t:outer i:nil="true"/><t:lista i:nil="true"/>
      </t:Ping></s:Body></s:Envelope>)"));
}

TEST(MessageWriter, RequestRefusesArgumentsThatDoNotFit)
{
    probe::registerProbe();
    auto inner = make("Inner");
    const Argument tooFew[] = {u"oi"_s};
    const Argument wrongKind[] = {qint64(1), qint64(3), std::monostate{}, std::monostate{}};
    const Argument wrongClass[] = {u"oi"_s, qint64(3), static_cast<const Remotable*>(inner.get()), std::monostate{}};
    EXPECT_THROW(MessageWriter().request(u"IProbe", u"Ping", tooFew), std::logic_error);
    EXPECT_THROW(MessageWriter().request(u"IProbe", u"Ping", wrongKind), std::logic_error);
    EXPECT_THROW(MessageWriter().request(u"IProbe", u"Ping", wrongClass), std::logic_error);
    EXPECT_THROW(MessageWriter().request(u"IProbe", u"Pong", tooFew), std::logic_error);
    EXPECT_THROW(MessageWriter().request(u"INada", u"Ping", tooFew), std::logic_error);
}
