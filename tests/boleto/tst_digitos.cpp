// Check-digit routines, the due-date factor and the text helpers.
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace tarok::boleto;

namespace {

struct CasoDigito {
    const char* rotina;
    // A plain pointer to a one-argument routine. Modulo11 and Modulo11Base, called with a base and
    // a flag as well, enter the table through the small functions below.
    QString (*f)(const QString&);
    const char* texto;
    // Text, not a number, because a remainder can be the two characters "10".
    const char* esperado;
};

// The weights run from 2 to 9 starting at the rightmost digit, and the result is 11 minus the
// remainder. "12345" adds 10 + 12 + 12 + 10 + 6 = 50, remainder 6, digit 5. Remainders 0 and 1,
// which would give 11 and 10, both give "0".
QString m11b9(const QString& t) { return Modulo11(t, 9, false); }
QString m11b9r(const QString& t) { return Modulo11(t, 9, true); }
QString m11b7r(const QString& t) { return Modulo11(t, 7, true); }
QString m11b7(const QString& t) { return Modulo11(t, 7, false); }
QString m11base9(const QString& t) { return Modulo11Base(t, 9, false); }

TEST(Digitos, RotinasDeDigito)
{
    // Modulo10 weighs 2, 1, 2... from the right, adds the digits of each product and takes what is
    // missing to the next ten: "12345" adds 1 + 4 + 6 + 2 + 2 = 15, digit 5. Modulo10Pesos returns
    // the last digit of its sum instead: 72 gives 2, and 27 gives 7.
    const CasoDigito casos[] = {
        {"Modulo10", Modulo10, "", "0"},
        {"Modulo10", Modulo10, "1", "8"},
        {"Modulo10", Modulo10, "12345", "5"},
        {"Modulo10", Modulo10, "9", "1"},   // 18 adds 1 + 8
        {"Modulo10", Modulo10, "99", "2"},  // 9 + 9 = 18
        {"Modulo10", Modulo10, "19", "0"},  // 9 + 1 = 10: remainder 0
        {"Modulo11/9", m11b9, "12345", "5"},
        {"Modulo11/9", m11b9, "", "0"},
        {"Modulo11/9", m11b9, "6", "0"},    // remainder 1
        {"Modulo11/9", m11b9, "5", "1"},    // remainder 10
        {"Modulo11/9", m11b9, "11111111", "0"}, // 2+..+9 = 44, remainder 0
        {"Modulo11/9 resto", m11b9r, "5", "10"},
        {"Modulo11/9 resto", m11b9r, "12345", "6"},
        {"Modulo11/7 resto", m11b7r, "11111111", "10"}, // weights 2..7 then 2, 3: 32
        {"Modulo11/7", m11b7, "11111111", "1"},
        {"Modulo11Padrao", Modulo11Padrao, "12345", "5"},
        {"Modulo11Padrao", Modulo11Padrao, "6", "0"},
        {"Modulo11Base/9", m11base9, "", "1"},   // remainder 0: where Modulo11 gives 0
        {"Modulo11Base/9", m11base9, "6", "0"},  // remainder 1
        {"Modulo11Base/9", m11base9, "5", "1"},  // remainder 10
        {"Modulo11Base/9", m11base9, "12345", "5"},
        {"Modulo10Pesos", Modulo10Pesos, "12345", "2"}, // 0 + 2 + 27 + 28 + 15 = 72
        {"Modulo10Pesos", Modulo10Pesos, "", "0"},
        {"Modulo10Pesos", Modulo10Pesos, "111111111111111111111", "0"}, // the weights sum to 100
        {"Modulo10Pesos", Modulo10Pesos, "000000000000000000009", "7"}, // 9 x 3, the 21st weight
    };
    for (const CasoDigito& c : casos)
        EXPECT_EQ(c.f(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado))
            << c.rotina << "(" << c.texto << ")";
}

TEST(Digitos, CaracterQueNaoEDigitoFalha)
{
    EXPECT_THROW(Modulo10(QStringLiteral("1a")), ErroConversao);
    EXPECT_THROW(Modulo11(QStringLiteral(" 1")), ErroConversao);
    EXPECT_THROW(Modulo11Base(QStringLiteral("1-")), ErroConversao);
    EXPECT_THROW(Modulo10Pesos(QStringLiteral("x")), ErroConversao);
    // All 22 characters are digits, so it is the length that fails: there are only 21 weights.
    EXPECT_THROW(Modulo10Pesos(QString(22, QLatin1Char('1'))), ErroCobranca);
}

TEST(Digitos, FatorVencimento)
{
    // The factor counts days from 7 October 1997, which is itself 0.
    EXPECT_EQ(FatorVencimento(DataDe(1997, 10, 8)), 1);
    EXPECT_EQ(FatorVencimento(DataDe(2000, 7, 3)), 1000);
    EXPECT_EQ(FatorVencimento(DataDe(2025, 2, 21)), 9999);
    EXPECT_EQ(FatorVencimento(DataDe(1997, 10, 7)), 0);
    // Day 0 is 30 December 1899. A date before the base gives a negative factor, neither 0 nor an
    // error.
    EXPECT_EQ(FatorVencimento(0), -35710);
    EXPECT_EQ(FatorVencimento(DataDe(2000, 7, 3) + 0.75), 1000); // the time of day is dropped
}

struct CasoFormatacao {
    const char* texto;
    // Counted in characters, not bytes: "José" takes five bytes in UTF-8 and still gets two blanks
    // to reach 6.
    int largura;
    // True keeps the start of the text and pads on the right; false keeps the end and pads on the
    // left. "abc" in 2 gives "AB" with true, "123456" in 4 gives "3456" with false.
    bool esquerda;
    char fill;
    const char* esperado;
};

// What FormatarTexto gives, written in place or as a text alike.
const CasoFormatacao kFormatacoes[] = {
    {"12", 5, false, '0', "00012"},
    {"123456", 4, false, '0', "3456"},
    {"José", 6, true, ' ', "JOSE  "},
    {"ação", 4, true, '*', "ACAO"},
    {"ab", 4, true, '*', "AB  "},      // a fill that is no digit or letter pads with blanks
    {"ab", 4, false, '-', "  AB"},
    {"a?b", 3, true, ' ', "A B"},
    {"  x\t", 3, false, '0', "00X"},   // trimmed before it is fitted
    {"Øx", 2, false, '0', " X"},
    {"ÀÉÎÕÜÇÑ", 7, true, ' ', "AEIOUCN"},
    {"æ×", 2, true, ' ', "  "},        // no folding: blanks, the length kept
    {"a{b}~", 5, true, ' ', "A{B}~"},
    {"", 3, false, '0', "000"},
    {"abc", 3, false, '0', "ABC"},
    {"abc", 2, true, ' ', "AB"},
    {"Straße", 6, true, ' ', "STRA E"},   // no one-character capital: a blank, never "SS"
    {"ﬁm", 4, true, ' ', " M  "},         // a ligature is one character too
    {"maß", 4, false, '0', "0MA "},
};

TEST(Digitos, FormatarTexto)
{
    for (const CasoFormatacao& c : kFormatacoes)
        EXPECT_EQ(FormatarTexto(QString::fromUtf8(c.texto), c.largura, c.esquerda, QLatin1Char(c.fill)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " / " << c.largura;
}

TEST(Digitos, RemoverZerosEsquerda)
{
    // Characters are dropped up to the first digit from 1 to 9 or minus sign, letters, blanks and
    // points included. What follows stays, as the "x" of "7x" does.
    const std::pair<const char*, const char*> casos[] = {
        {"000123", "123"}, {"00-5", "-5"}, {"0000", ""}, {"A01", "1"}, {"", ""}, {" .0 7x", "7x"},
    };
    for (auto [t, e] : casos)
        EXPECT_EQ(RemoverZerosEsquerda(QString::fromLatin1(t)), QString::fromLatin1(e)) << t;
}

TEST(Digitos, FormatarMascara)
{
    // Each "#" takes one digit and a backslash makes the next character literal. Without "!" the
    // value fills from the left, so "1234" leaves the fifth place empty; with "!" it fills from
    // the right, so "123" gives "_1/23". The character after the last ";" stands in the empty
    // places.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"#####\\-##;0; ", "12345678", "12345-678"},
        {"#####\\-##;0; ", "1234", "1234 -  "},
        {"!##\\.###\\.###\\/####\\-##;0; ", "12345678000195", "12.345.678/0001-95"},
        {"!###\\.###\\.###\\.###\\-##;0; ", "12345678909", "   .123.456.789-09"},
        {"!###\\.###\\.###\\.###\\-##;0; ", "00012345678909", "000.123.456.789-09"},
        {"##/##;0;_", "1", "1_/__"},
        {"!##/##;0;_", "123", "_1/23"},
    };
    for (auto [m, v, e] : casos)
        EXPECT_EQ(FormatarMascara(QString::fromLatin1(m), QString::fromLatin1(v)), QString::fromLatin1(e))
            << m << " " << v;
}

// An unescaped "/" and ":" are the process's date and time separators; escaped, themselves.
TEST(Digitos, FormatarMascaraSeparadoresDoProcesso)
{
    struct Caso {
        QLocale locale;
        const char* mascara;
        const char* esperado;
    };
    const Caso casos[] = {
        {QLocale(QLocale::German, QLocale::Germany), "##/##/####;0; ", "01.02.2026"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "##/##/####;0; ", "01/02/2026"},
        {QLocale(QLocale::German, QLocale::Germany), "##\\/##\\/####;0; ", "01/02/2026"},
        {QLocale(QLocale::Finnish, QLocale::Finland), "##:##;0; ", "01.02"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "##:##;0; ", "01:02"},
    };
    for (const Caso& c : casos) {
        // The separators follow the default locale, so it has to be set before the mask is
        // applied.
        QLocale::setDefault(c.locale);
        // The value has as many digits as the mask has places, four for a time and eight for a
        // date; a shorter one would leave blanks in the result.
        const QString valor = QString::fromLatin1(c.mascara).startsWith(QLatin1String("##:")) ? QStringLiteral("0102")
                                                                                               : QStringLiteral("01022026");
        EXPECT_EQ(FormatarMascara(QString::fromLatin1(c.mascara), valor), QString::fromLatin1(c.esperado))
            << c.mascara << " " << c.locale.name().toStdString();
    }
    // The default locale belongs to the whole process, so the last case's must not stay on for the
    // tests that run later.
    QLocale::setDefault(QLocale::c());
}

// A field written in place takes exactly its width: the byte after it is left alone.
TEST(Digitos, FormatarTextoEmEscreveSoALargura)
{
    const CasoFormatacao proprios[] = {
        {" 7\t", 3, false, '0', "007"},
        {"a?", 3, false, 'x', "XA "}, // the fill is a capital too; "?" becomes a blank, not trimmed
        {"12", 0, false, '0', ""},
        {"12", -3, false, '0', ""},
    };
    auto conferir = [](const CasoFormatacao& c) {
        // Longer than the widest row by at least one byte, since the byte after the text is read
        // too. The widest row is 7; one of 16 or more would run past the end.
        char buffer[16];
        // No expected text has a "#", so a byte left alone can be told from a written one.
        std::memset(buffer, '#', sizeof buffer);
        FormatarTextoEm(buffer, QString::fromUtf8(c.texto), c.largura, c.esquerda, QLatin1Char(c.fill));
        const size_t n = std::strlen(c.esperado);
        // No terminator is written after the field, so the string is built with an explicit
        // length.
        EXPECT_EQ(std::string(buffer, n), c.esperado) << c.texto;
        EXPECT_EQ(buffer[n], '#') << c.texto;
    };
    for (const CasoFormatacao& c : kFormatacoes)
        conferir(c);
    for (const CasoFormatacao& c : proprios)
        conferir(c);
}

// A fixed text refuses what does not fit instead of writing past its end.
TEST(Digitos, TextoFixoRecusaOQueNaoCabe)
{
    TextoFixo<5> t;
    t << "123" << '4';
    t.numero(7);
    EXPECT_EQ(t.texto(), QStringLiteral("12347"));
    try {
        t << '8';
        ADD_FAILURE() << "no error";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("TextoFixo: mais de 5 caracteres"));
    }
    EXPECT_EQ(t.texto(), QStringLiteral("12347"));

    TextoFixo<4> n;
    EXPECT_THROW(n.numero(12345), ErroCobranca);
    TextoFixo<10> z;
    // The second argument is a width filled with zeros on the left: 42 in 6 gives "000042", and 0
    // in 2 gives "00".
    z.numero(42, 6).numero(0, 2);
    EXPECT_EQ(z.texto(), QStringLiteral("00004200"));
}

// Eight bytes are looked at together: each byte at each place of a group and of the tail, at
// both edges of the digits ("/" before "0", ":" after "9"), and bytes outside ASCII.
TEST(Digitos, SoDigitosAchaONaoDigitoEmQualquerPosicao)
{
    // Length 19 is two groups of eight and a tail of three; length 0 is the empty text, which
    // passes.
    for (int n = 0; n <= 19; ++n) {
        std::string digitos(size_t(n), '0');
        // Steps of 7 modulo 10 go 0, 7, 4, 1, 8, 5, 2, 9, 6, 3, so ten places show every digit.
        for (int i = 0; i < n; ++i)
            digitos[size_t(i)] = char('0' + (i * 7) % 10);
        EXPECT_TRUE(SoDigitos(digitos.data(), n)) << digitos;
        for (int i = 0; i < n; ++i)
            for (const char ruim : {'/', ':', ' ', 'A', '\0', char(0x80), char(0xB0), char(0xFF)}) {
                std::string s = digitos;
                s[size_t(i)] = ruim;
                EXPECT_FALSE(SoDigitos(s.data(), n)) << "length " << n << ", byte " << int(ruim) << " at " << i;
            }
        // Alternates the lowest and the highest digit, "0909" for length 4, so that neither edge
        // is taken for a non-digit beside the other.
        std::string extremos(size_t(n), '9');
        for (int i = 0; i < n; i += 2)
            extremos[size_t(i)] = '0';
        EXPECT_TRUE(SoDigitos(extremos.data(), n)) << extremos;
    }
}

} // namespace
