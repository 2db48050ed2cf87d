/*
 * Checks the routines that write and read single fixed-width fields of bank files: texts, money,
 * dates, times and integers. The writers fill a caller's buffer of exactly the field's width and
 * answer with an Encaixe that tells whether the value fits; the readers take the field's
 * characters and give an optional, empty when the field is refused. Tables of cases cover the
 * rules and their borders, and loops go through lengths, positions and calendar days. The tests
 * share no state beyond the constant table of texts, so their order does not matter.
 */
#include "boleto/cnab/CnabCampo.h"
#include <QString>
#include <gtest/gtest.h>

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;

namespace {

// One row of the text table: the arguments of a write and the field it must leave.
struct Texto {
    const char* valor; // UTF-8
    // Counts characters, not bytes of the UTF-8 above: "Ação Çà ÑÖÜ" has 11 characters, so a width
    // of 12 leaves one blank.
    int largura;
    // Decides the side of the fill and also the side that is cut. When false, the right-most
    // characters stay: "123456" in four positions gives "3456".
    bool esquerda;
    char preenchimento;
    // When true, a cut that loses something meaningful is refused. In eight positions "012345678"
    // loses just a zero and is written, while "912345678" would lose the 9 and is refused.
    bool estrito;
    const char* esperado; // nullptr: refused as too long
};

// A character with no plain letter in the field's set still takes its place as a blank, so
// "abc?def" remains seven long and the positions after it do not shift.
const Texto kTextos[] = {
    // X(n): upper case, trimmed, cut to the first n, blanks after
    Texto{"  josé da silva ", 15, true, ' ', false, "JOSE DA SILVA  "},
    Texto{"Ação Çà ÑÖÜ", 12, true, ' ', false, "ACAO CA NOU "},
    Texto{"Å?Æø×", 5, true, ' ', false, "     "},
    Texto{"abc?def", 7, true, ' ', false, "ABC DEF"},
    Texto{"tab\there", 8, true, ' ', false, "TAB HERE"},
    Texto{"123456789012345678901234567890", 25, true, ' ', false, "1234567890123456789012345"},
    // an identifier refuses what would be cut, but not trailing blanks
    Texto{"123456789012345678901234567890", 25, true, ' ', true, nullptr},
    Texto{"PED-1    ", 5, true, ' ', true, "PED-1"},
    // 9(n): right-aligned, "0" on the left; leading zeros beyond the width may go
    Texto{"12", 5, false, '0', true, "00012"},
    Texto{"012345678", 8, false, '0', true, "12345678"},
    Texto{"912345678", 8, false, '0', true, nullptr},
    Texto{"123456", 4, false, '0', false, "3456"},
    Texto{"", 3, false, '0', true, "000"},
    Texto{"çã1", 4, false, '0', true, "0CA1"},
    // postal code and state
    Texto{"80010", 8, true, '0', false, "80010000"},
    Texto{"s", 2, false, ' ', false, " S"},
};

TEST(CnabCampo, Texts)
{
    for (const Texto& c : kTextos) {
        // The '#' marks positions not yet written: one that the routine skipped would remain and
        // break the comparison below.
        QString saida(c.largura, QLatin1Char('#'));
        const Encaixe e = EscreverTexto(saida.data(), c.largura, QString::fromUtf8(c.valor), c.esquerda,
                                        QLatin1Char(c.preenchimento), c.estrito);
        // After a refusal just the answer is checked; what the buffer then holds is left open.
        if (!c.esperado) {
            EXPECT_EQ(e, Encaixe::Longo) << c.valor;
            continue;
        }
        EXPECT_EQ(e, Encaixe::Cabe) << c.valor;
        EXPECT_EQ(saida, QString::fromUtf8(c.esperado)) << c.valor;
    }
}

// Texts of every length, so that whole blocks of eight characters, a last partial block and
// short tails are all written, with an accent at any position (the shared routine's path).
TEST(CnabCampo, TextsOfEveryLength)
{
    for (int n = 1; n <= 40; ++n) {
        QString valor, esperado;
        for (int i = 0; i < n; ++i) {
            // The last character stays a letter, so that cutting one character below loses
            // something other than a blank, which the strict call must refuse. For n = 4 the text
            // is "abcd", not "abc?".
            const char c = i % 7 == 3 && i != n - 1 ? '?' : char('a' + i % 26);
            valor += QLatin1Char(c);
            // In ASCII a capital lies 32 below its small letter.
            esperado += QLatin1Char(c == '?' ? ' ' : char(c - 32));
        }
        QString saida(n + 2, QLatin1Char('#'));
        EXPECT_EQ(EscreverTexto(saida.data(), n + 2, valor, true, QLatin1Char(' '), false), Encaixe::Cabe);
        EXPECT_EQ(saida, esperado + QStringLiteral("  ")) << n;
        // A single character is left out, as cutting it would ask for a field of no width.
        if (n > 1) {
            QString cortada(n - 1, QLatin1Char('#'));
            EXPECT_EQ(EscreverTexto(cortada.data(), n - 1, valor, true, QLatin1Char(' '), false), Encaixe::Cabe);
            EXPECT_EQ(cortada, esperado.first(n - 1)) << n;
            EXPECT_EQ(EscreverTexto(cortada.data(), n - 1, valor, true, QLatin1Char(' '), true), Encaixe::Longo) << n;
        }
        for (int p = 0; p < n; ++p) {
            QString acentuado = valor;
            // The accent may also replace a '?', hence the expected 'E' is set at the same place
            // instead of being derived from the text.
            acentuado[p] = QChar(u'é');
            QString e = esperado;
            e[p] = QLatin1Char('E');
            QString s(n, QLatin1Char('#'));
            EXPECT_EQ(EscreverTexto(s.data(), n, acentuado, true, QLatin1Char(' '), false), Encaixe::Cabe);
            EXPECT_EQ(s, e) << n << " at " << p;
            // right-aligned into a wider field: the fill on the left
            QString d(n + 3, QLatin1Char('#'));
            EXPECT_EQ(EscreverTexto(d.data(), n + 3, acentuado, false, QLatin1Char('0'), true), Encaixe::Cabe);
            EXPECT_EQ(d, QStringLiteral("000") + e) << n << " at " << p;
        }
    }
}

TEST(CnabCampo, Money)
{
    const struct {
        // 15000 is 1.50, written as 150 cents: two of the four decimals go, by rounding. 12350 is
        // 123.5 cents and goes up to the even 124; 12250 is 122.5 and goes down to 122.
        std::int64_t raw; // ten-thousandths
        int largura;
        // The width is judged after rounding: 99999999 is 999999.99 cents, which becomes 1000000
        // and needs a seventh digit.
        Encaixe encaixe;
        const char* esperado;
    } casos[] = {
        {15000, 13, Encaixe::Cabe, "0000000000150"},
        {0, 5, Encaixe::Cabe, "00000"},
        {12345, 6, Encaixe::Cabe, "000123"},  // 1.2345 -> 123 cents
        {12350, 6, Encaixe::Cabe, "000124"},  // a half cent to the even cent
        {12250, 6, Encaixe::Cabe, "000122"},
        {99999900, 6, Encaixe::Cabe, "999999"},
        {99999999, 6, Encaixe::Grande, nullptr}, // rounds to 1 000 000 cents
        {100000000, 6, Encaixe::Grande, nullptr},
        {-100, 6, Encaixe::Negativo, nullptr},
    };
    for (const auto& c : casos) {
        QString s(c.largura, QLatin1Char('#'));
        EXPECT_EQ(EscreverValor(s.data(), c.largura, Currency::fromRaw(c.raw)), c.encaixe) << c.raw;
        // Refused rows hold nullptr, so there is no text to compare.
        if (c.esperado)
            EXPECT_EQ(s, QLatin1String(c.esperado)) << c.raw;
    }
}

TEST(CnabCampo, DatesAndTime)
{
    QString s6(6, QLatin1Char('#')), s8(8, QLatin1Char('#'));
    // The 0.99 is a time of day; it must not push the date to the next day.
    EXPECT_EQ(EscreverData6(s6.data(), DataDe(2026, 3, 5) + 0.99), Encaixe::Cabe);
    EXPECT_EQ(s6, QStringLiteral("050326"));
    // Zero stands for no date and is written as zeros, not as a calendar day.
    EXPECT_EQ(EscreverData6(s6.data(), 0), Encaixe::Cabe);
    EXPECT_EQ(s6, QStringLiteral("000000"));
    EXPECT_EQ(EscreverData6(s6.data(), DataDe(1970, 1, 1)), Encaixe::Cabe);
    EXPECT_EQ(s6, QStringLiteral("010170"));
    EXPECT_EQ(EscreverData6(s6.data(), DataDe(2069, 12, 31)), Encaixe::Cabe);
    EXPECT_EQ(s6, QStringLiteral("311269"));
    // Two digits of year cover 1970 to 2069. A day outside would read back in another century,
    // 1969 as 2069, so it is refused on both sides.
    EXPECT_EQ(EscreverData6(s6.data(), DataDe(1969, 12, 31)), Encaixe::Grande);
    EXPECT_EQ(EscreverData6(s6.data(), DataDe(2070, 1, 1)), Encaixe::Grande);
    // With four digits of year there is no such window, and 1899 is written in full.
    EXPECT_EQ(EscreverData8(s8.data(), DataDe(1899, 12, 31)), Encaixe::Cabe);
    EXPECT_EQ(s8, QStringLiteral("31121899"));
    EXPECT_EQ(EscreverData8(s8.data(), 0), Encaixe::Cabe);
    EXPECT_EQ(s8, QStringLiteral("00000000"));

    // Fractions of a day: 13/24 + 5/1440 + 7/86400 is 13:05:07. The last one is about nine
    // microseconds before midnight and must stay 235959; rounding it up would give an hour outside
    // the day.
    const struct {
        double fracao;
        const char* esperado;
    } horas[] = {{0.5, "120000"}, {0.0, "000000"}, {13.0 / 24 + 5.0 / 1440 + 7.0 / 86400, "130507"}, {0.9999999999, "235959"}};
    for (const auto& h : horas) {
        EscreverHora6(s6.data(), DataDe(2026, 1, 1) + h.fracao);
        EXPECT_EQ(s6, QLatin1String(h.esperado)) << h.fracao;
    }
}

TEST(CnabCampo, Integers)
{
    QString s(6, QLatin1Char('#'));
    EXPECT_EQ(EscreverInteiro(s.data(), 6, 42), Encaixe::Cabe);
    EXPECT_EQ(s, QStringLiteral("000042"));
    EXPECT_EQ(EscreverInteiro(s.data(), 6, 999999), Encaixe::Cabe);
    // Seven digits in six positions are refused, not cut to "000000".
    EXPECT_EQ(EscreverInteiro(s.data(), 6, 1000000), Encaixe::Grande);
    EXPECT_EQ(EscreverInteiro(s.data(), 6, -1), Encaixe::Negativo);
}

TEST(CnabCampo, ReadsMoney)
{
    const struct {
        const char* texto;
        // Blanks alone count as zero and leading blanks are skipped, but a sign, a comma, a letter
        // or a blank between digits gives nullopt.
        std::optional<std::int64_t> centavos;
    } casos[] = {
        {"0000000150075", 150075}, {"             ", 0}, {"  00000000012", 12}, {"-000000000012", std::nullopt},
        {"+000000000012", std::nullopt},
        {"00000001500,7", std::nullopt}, {"0000000A00000", std::nullopt}, {"12 34", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto v = LerValor(QString::fromLatin1(c.texto));
        // Stops the test on a mismatch, so that below both optionals are known to hold a value
        // before they are dereferenced.
        ASSERT_EQ(v.has_value(), c.centavos.has_value()) << c.texto;
        if (v)
            EXPECT_EQ(*v, Currency::fromCentavos(*c.centavos)) << c.texto;
    }
}

TEST(CnabCampo, ReadsDates)
{
    const struct {
        const char* texto;
        // Zeros or blanks throughout read as 0.0, no date, which differs from nullopt, a refused
        // field. "010169" is 2069 and "311270" is 1970, the two sides of the century window.
        std::optional<TDateTime> data;
    } casos[] = {
        {"010195", DataDe(1995, 1, 1)}, {"010105", DataDe(2005, 1, 1)}, {"311270", DataDe(1970, 12, 31)},
        {"010169", DataDe(2069, 1, 1)}, {"000000", 0.0}, {"      ", 0.0}, {"290224", DataDe(2024, 2, 29)},
        {"290223", std::nullopt}, {"320126", std::nullopt}, {"01 126", std::nullopt}, {"0000 1", std::nullopt},
        {"15032026", DataDe(2026, 3, 15)}, {"00000000", 0.0}, {"        ", 0.0}, {"31022026", std::nullopt},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        // The length of the row's text picks the reader: six characters for ddMMyy, otherwise
        // ddMMyyyy.
        const auto v = t.size() == 6 ? LerData6(t) : LerData8(t);
        ASSERT_EQ(v.has_value(), c.data.has_value()) << c.texto;
        if (v)
            EXPECT_EQ(*v, *c.data) << c.texto;
    }
}

// Runs of digits take a shorter road than fields with blanks: a character just outside
// "0"-"9", or beyond ASCII, at any position of a field is refused, a sign too, and a blank
// only at either end.
TEST(CnabCampo, ReadsMoneyDigitByDigit)
{
    // '/' and ':' are the neighbours of '0' and '9' in ASCII. U+0660 and U+FF10 are zeros of other
    // scripts, and U+0130 has the low byte of '0', so a reader that dropped the high byte would
    // take it for a digit.
    const char16_t estranhos[] = {u'/', u':', u'A', u' ', u'-', u'+', u'\0', u'\u0660', u'\uff10', u'\u0130'};
    const QString distintos = QStringLiteral("12345678901234567"); // each digit weighed at its place
    for (int largura : {1, 3, 4, 5, 8, 9, 12, 13, 15, 16, 17}) {
        EXPECT_EQ(LerValor(distintos.left(largura)), Currency::fromCentavos(distintos.left(largura).toLongLong())) << largura;
        const QString nove(largura, QLatin1Char('9'));
        const std::int64_t todos = nove.toLongLong();
        // seventeen nines of cents are more than money holds
        if (largura < 17)
            EXPECT_EQ(LerValor(nove), Currency::fromCentavos(todos)) << largura;
        else
            EXPECT_EQ(LerValor(nove), std::nullopt);
        for (int p = 0; p < largura; ++p) {
            for (char16_t c : estranhos) {
                QString t = nove;
                t[p] = QChar(c);
                // In a field of one position, that position is both ends: a lone blank reads as
                // zero. At width 17 a blank at an end leaves sixteen nines, which fit although
                // seventeen do not.
                const bool branco = c == u' ' && (p == 0 || p == largura - 1);
                const auto v = LerValor(t);
                ASSERT_EQ(v.has_value(), branco) << largura << " " << p << " " << int(c);
                if (branco)
                    EXPECT_EQ(*v, Currency::fromCentavos(QString(largura - 1, QLatin1Char('9')).toLongLong()));
            }
        }
    }
    EXPECT_EQ(LerValor(QStringLiteral("123456789012345678")), std::nullopt); // 18 digits
    // The largest whole number of cents: times 100 it is 9223372036854775800 ten-thousandths, just
    // under the 64-bit limit of 9223372036854775807. One cent more overflows and is refused.
    EXPECT_EQ(LerValor(QStringLiteral("92233720368547758")), Currency::fromCentavos(92233720368547758));
    EXPECT_EQ(LerValor(QStringLiteral("92233720368547759")), std::nullopt);
    EXPECT_EQ(LerValor(QStringLiteral("-92233720368547759")), std::nullopt);
    EXPECT_EQ(LerValor(QStringLiteral("00000000000000001")), Currency::fromCentavos(1));
    EXPECT_EQ(LerInteiro(QStringLiteral("2147483647")), 2147483647);
    // One above the largest 32-bit int, so it must be refused and not wrap to a negative number.
    EXPECT_EQ(LerInteiro(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(LerInteiro(QStringLiteral("-1")), std::nullopt);
}

// Every day of the six-digit years, and the ends of the eight-digit ones, as QDate counts them.
TEST(CnabCampo, ReadsEveryDateAsQDate)
{
    // Within these hundred years two digits name one year, so the text QDate formats must read
    // back as the same day.
    for (QDate d(1970, 1, 1); d.year() < 2070; d = d.addDays(1)) {
        EXPECT_EQ(LerData6(d.toString(QStringLiteral("ddMMyy"))), DataDe(d)) << d.toString().toStdString();
        EXPECT_EQ(LerData8(d.toString(QStringLiteral("ddMMyyyy"))), DataDe(d)) << d.toString().toStdString();
    }
    // Borders of the leap-year rule: 1600 and 2000 have a 29 February, being divisible by 400, and
    // year 1 goes from 28 February to 1 March.
    const struct {
        const char* texto;
        QDate data;
    } validas[] = {
        {"01010001", QDate(1, 1, 1)}, {"28020001", QDate(1, 2, 28)}, {"01030001", QDate(1, 3, 1)},
        {"29021600", QDate(1600, 2, 29)}, {"31121899", QDate(1899, 12, 31)}, {"30121899", QDate(1899, 12, 30)},
        {"29022000", QDate(2000, 2, 29)}, {"31129999", QDate(9999, 12, 31)},
    };
    for (const auto& c : validas)
        EXPECT_EQ(LerData8(QString::fromLatin1(c.texto)), DataDe(c.data)) << c.texto;
    // 1900 and 2100 are divisible by 100 but not by 400, so their 29 February is refused. A zero
    // year, day or month beside other digits is no empty date and is refused too.
    for (const char* t : {"01010000", "29021900", "29022100", "00012026", "01002026", "01132026", "32012026", "31042026"})
        EXPECT_EQ(LerData8(QString::fromLatin1(t)), std::nullopt) << t;
    // 2001 is no leap year, and ':' and '/' check the neighbours of the digits inside a date.
    for (const char* t : {"290201", "310426", "001226", "011326", "01:126", "0/0126"})
        EXPECT_EQ(LerData6(QString::fromLatin1(t)), std::nullopt) << t;
}

// Integers follow the blank rules of money: leading ones are skipped, blanks alone give 0, and one
// between digits is refused.
TEST(CnabCampo, ReadsIntegers)
{
    EXPECT_EQ(LerInteiro(u" 00042"), 42);
    EXPECT_EQ(LerInteiro(u"   "), 0);
    EXPECT_EQ(LerInteiro(u"4 2"), std::nullopt);
    EXPECT_EQ(LerInteiro(u"99999999999"), std::nullopt);
}

} // namespace
