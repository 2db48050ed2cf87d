// One reading of a JSON text: values over the bytes they were written in, numbers as written,
// faults named at their character.
#include "boleto/DocumentoJson.h"
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

using Tipo = ValorJson::Tipo;

TEST(DocumentoJson, KeepsEveryValueAndEveryNumberAsWritten)
{
    const DocumentoJson doc(QByteArray(R"( {"a": 14000000000012345, "b": -1.50e+2, "c": "x\"\\\/\n\u00e9\ud83d\ude00\u0000",
        "d": [true, false, null, {}, []], "e": 0, "a": "last"} )"));
    const ValorJson r = doc.raiz();
    // The checks below read members, so a root of another type ends the test here.
    ASSERT_EQ(r.tipo(), Tipo::Objeto);
    // Both members named "a" count, though a lookup by name reaches only the last.
    EXPECT_EQ(r.tamanho(), 6);
    QStringList chaves;
    for (const ValorJson m : r)
        chaves << m.chave();
    EXPECT_EQ(chaves, (QStringList{"a", "b", "c", "d", "e", "a"})); // in the order written
    EXPECT_EQ(r.membro("a").texto(), QStringLiteral("last"));      // a repeated name: the last
    EXPECT_EQ(r.membro("b").tipo(), Tipo::Numero);
    // The exponent, the sign and the trailing zero survive: the text is not rebuilt from the value
    // -150.
    EXPECT_EQ(r.membro("b").texto(), QStringLiteral("-1.50e+2"));
    EXPECT_EQ(r.membro("e").texto(), QStringLiteral("0"));
    EXPECT_EQ(r.membro("c").texto(), QString::fromUtf8("x\"\\/\n\xC3\xA9\xF0\x9F\x98\x80") + QChar(u'\0'));
    // A name that is not there raises no error: the answer is a value of type Ausente.
    EXPECT_FALSE(r.membro("z").existe());
    EXPECT_EQ(r.membro("z").tipo(), Tipo::Ausente);
    const ValorJson d = r.membro("d");
    ASSERT_EQ(d.tamanho(), 5);
    std::vector<Tipo> tipos;
    for (const ValorJson v : d)
        tipos.push_back(v.tipo());
    EXPECT_EQ(tipos, (std::vector<Tipo>{Tipo::Booleano, Tipo::Booleano, Tipo::Nulo, Tipo::Objeto, Tipo::Lista}));
    EXPECT_TRUE((*d.begin()).booleano());
    // A number's text is no string's: a text never answers as a number, whatever it holds.
    const DocumentoJson posa(QByteArray(R"(["\u0000n:7e1", 7e1])"));
    auto it = posa.raiz().begin();
    EXPECT_EQ((*it).tipo(), Tipo::Texto);
    EXPECT_EQ((*++it).tipo(), Tipo::Numero);
}

TEST(DocumentoJson, ANameWithEscapesIsComparedAsItsText)
{
    const DocumentoJson doc(QByteArray(R"({"Nosso\u004eumero": 1})"));
    EXPECT_TRUE(doc.raiz().membro("NossoNumero").existe());
    EXPECT_EQ((*doc.raiz().begin()).chave(), QStringLiteral("NossoNumero"));
}

TEST(DocumentoJson, FaultsNameTheirCharacter)
{
    // Lines and columns start at 1 and point to where the faulty item begins. In "[1.]" the number
    // starts at column 2. In "[01]" the 0 is already a whole number, so the 1 at column 3 is what
    // lacks a separator before it.
    const struct {
        QByteArray texto;
        const char* motivo;
        int linha, coluna;
    } casos[] = {
        {"not json", "illegal value", 1, 1},
        {"foo bar", "illegal value", 1, 1},
        {"-x", "illegal number", 1, 1},
        {"[1.]", "illegal number", 1, 2},
        {"[01]", "missing value separator", 1, 3},
        {"\"unclosed", "unterminated string", 1, 1},
        {"[\"a\",\n  \"b", "unterminated string", 2, 3},
        {"[1 2]", "missing value separator", 1, 4},
        {"{\"a\" 1}", "missing name separator", 1, 6},
        {"{\"a\": 1,}", "a member's name, a text, expected", 1, 9},
        {"[1,]", "illegal value", 1, 4},
        {"{} x", "garbage at the end of the document", 1, 4},
        {"[\"\\q\"]", "invalid escape sequence", 1, 3},
        {"[\"\\u12G4\"]", "invalid escape sequence", 1, 3},
        {"[\"\xC3\x28\"]", "invalid UTF8 string", 1, 3},
        {"[\"\xC0\xAF\"]", "invalid UTF8 string", 1, 3},
        {"[\"\xED\xA0\x80\"]", "invalid UTF8 string", 1, 3},
        {"[\"a\tb\"]", "control character in a string (write it as an escape)", 1, 4},
        {"{\"\xC3\xA9\": x}", "illegal value", 1, 7},       // columns count characters
        {"\xEF\xBB\xBF[x]", "illegal value", 1, 2},          // a byte order mark is no column
        {"{\"orders\": [7001 \n", "unterminated array", 1, 16}, // named at its last character
        {"{\"a\": 1", "unterminated object", 1, 7},
        {"tru", "illegal value", 1, 1},
        {QByteArray(1025, '['), "too deeply nested document", 1, 1025},
    };
    for (const auto& c : casos) {
        try {
            const DocumentoJson doc(c.texto);
            // Reached only if the constructor returns. It has to find each of these faults itself,
            // before any value is asked for.
            ADD_FAILURE() << "no fault in " << c.texto.toStdString();
        } catch (const ErroJson& e) {
            EXPECT_EQ(e.motivo().toStdString(), c.motivo) << c.texto.toStdString();
            EXPECT_EQ(e.posicao().linha, c.linha) << c.texto.toStdString();
            EXPECT_EQ(e.posicao().coluna, c.coluna) << c.texto.toStdString();
        }
    }
    // 1024 levels are the deepest accepted; the last row above fails at the bracket that opens
    // level 1025.
    EXPECT_NO_THROW(DocumentoJson(QByteArray(1024, '[') + QByteArray(1024, ']')));
}

// As Qt holds JSON: whole numbers a 64-bit integer holds as integers, the others as doubles.
TEST(DocumentoJson, AsQtJson)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: it would come back ending in 992.
    // Getting it back exact shows that it was kept as an integer.
    const DocumentoJson doc(QByteArray(R"({"i": 9007199254740993, "d": 2.5, "e": -1e300, "t": "x", "l": [null, true]})"));
    const QJsonObject o = doc.raiz().paraQJson().toObject();
    EXPECT_EQ(o.value("i").toVariant().typeId(), QMetaType::LongLong);
    EXPECT_EQ(o.value("i").toInteger(), 9007199254740993LL);
    EXPECT_EQ(o.value("d").toVariant().typeId(), QMetaType::Double);
    EXPECT_EQ(o.value("d").toDouble(), 2.5);
    EXPECT_EQ(o.value("e").toDouble(), -1e300);
    EXPECT_EQ(o.value("t").toString(), QStringLiteral("x"));
    EXPECT_EQ(o.value("l").toArray(), (QJsonArray{QJsonValue::Null, true}));
    // 1e400 is beyond the largest double, about 1.8e308, and is refused instead of becoming
    // infinity. The fault still knows its place: the number starts at column 5, after "[0, ".
    try {
        (void)DocumentoJson(QByteArray("[0, 1e400]")).raiz().paraQJson();
        ADD_FAILURE() << "no fault for 1e400";
    } catch (const ErroJson& e) {
        EXPECT_EQ(e.motivo(), QStringLiteral("illegal number"));
        EXPECT_EQ(e.posicao().coluna, 5);
    }
}

} // namespace
