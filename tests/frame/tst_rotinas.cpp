/*
 * Checks free functions for text, month names, dates and rounding, mostly with tables of input and
 * expected result. The calls share no state, so the tests can run in any order. The rows fix the
 * edge cases: text longer than the width, zero or negative counts, day zero and values halfway
 * between two roundings.
 */
#include "frame/Rotinas.h"
#include <gtest/gtest.h>

using namespace tarok::frame;

namespace {

struct TextCase {
    const char* input;
    int width;
    const char* expected;
};

TEST(Rotinas, AlinhaDireita)
{
    // The filler is the width less the untrimmed length: " ab " has 4 characters, so 10 - 4 = 6
    // blanks precede "ab" and the result is only 8 long. Text over the width is trimmed but not
    // cut.
    const TextCase cases[] = {
        {"abcd", 10, "      abcd"},
        {"abcdefghijkl", 10, "abcdefghijkl"},
        {" ab ", 10, "      ab"}, // the filler counts the blanks removed
        {"", 3, "   "},
        {"  abc  ", 5, "abc"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(AlinhaDireita(QString::fromUtf8(c.input), c.width), QString::fromUtf8(c.expected)) << c.input;
}

TEST(Rotinas, TrimTakesControlCharactersToo)
{
    EXPECT_EQ(Trim(QStringLiteral("\t a \r\n")), QStringLiteral("a"));
    EXPECT_EQ(Trim(QStringLiteral(" a\tb ")), QStringLiteral("a\tb"));
    // Qt treats a null and an empty QString as equal, so either passes.
    EXPECT_EQ(Trim(QStringLiteral("\r\n")), QString());
}

TEST(Rotinas, RemoveEspacosTouchesBlanksOnly)
{
    EXPECT_EQ(RemoveEspacosEsquerda(QStringLiteral("   abc ")), QStringLiteral("abc "));
    EXPECT_EQ(RemoveEspacosDireita(QStringLiteral(" abc   ")), QStringLiteral(" abc"));
    EXPECT_EQ(RemoveEspacos(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Tabs stay here, whereas Trim takes them.
    EXPECT_EQ(RemoveEspacos(QStringLiteral("\tab\t")), QStringLiteral("\tab\t"));
    EXPECT_EQ(RemoveEspacos(QStringLiteral("    ")), QString());
}

TEST(Rotinas, Repeticoes)
{
    EXPECT_EQ(RepeteCaractere(u'-', 4), QStringLiteral("----"));
    EXPECT_EQ(RepeteCaractere(u'-', 0), QString());
    // A negative count gives empty text, just as zero does.
    EXPECT_EQ(RepeteCaractere(u'-', -3), QString());
    EXPECT_EQ(RepeteTexto(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(RepeteTexto(QStringLiteral("ab"), -1), QString());
}

TEST(Rotinas, NomeMes)
{
    const char* names[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                           "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(NomeMes(uint8_t(m)), QString::fromUtf8(names[m - 1]));
}

TEST(Rotinas, JustificaLinha)
{
    // Each blank already in the line gets one more, once, and what is still missing goes before
    // the last word. "aa bb cc" lacks 4 of 12: one for each of its two blanks, then the other two
    // before "cc".
    const TextCase cases[] = {
        {"aa bb cc", 12, "aa  bb    cc"},         // blanks used up: the rest before the last word
        {"abcdefghij", 6, "abcdef"},              // longer: cut
        {"abcdef", 6, "abcdef"},
        {"semblanks", 15, "semblanks"},           // no blank: unchanged
        {"ab ", 6, "ab    "},                     // trailing blank: the extra blanks at the end
        {"a  b", 6, "a    b"},                    // a run of two blanks gets two
        {"um dois tres quatro", 22, "um  dois  tres  quatro"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(JustificaLinha(QString::fromUtf8(c.input), c.width), QString::fromUtf8(c.expected)) << c.input;
}

TEST(Rotinas, DecompoeDataHora)
{
    // Days count from 30/12/1899, and the fraction is the time of day.
    const TPartesDataHora zero = DecompoeDataHora(0);
    EXPECT_EQ(zero.Ano, 1899);
    EXPECT_EQ(zero.Mes, 12);
    EXPECT_EQ(zero.Dia, 30);
    EXPECT_EQ(zero.Hora + zero.Minuto + zero.Segundo + zero.Milissegundo, 0);

    // 15/12/2026 is day 46371; 0.6 of a day is 14:24:00.000.
    const TPartesDataHora p = DecompoeDataHora(46371.6);
    EXPECT_EQ(p.Ano, 2026);
    EXPECT_EQ(p.Mes, 12);
    EXPECT_EQ(p.Dia, 15);
    EXPECT_EQ(p.Hora, 14);
    EXPECT_EQ(p.Minuto, 24);
    EXPECT_EQ(p.Segundo, 0);
    EXPECT_EQ(p.Milissegundo, 0);
}

TEST(Rotinas, ArredondaDecimaisTiesToEven)
{
    // 0.125 and 0.375 are exact in binary and so are true ties, going to the even digit: 0.12 and
    // 0.38. 2.675 is no tie, since its double lies just below it, which gives 2.67.
    const struct {
        int casas;
        double valor;
        double expected;
    } cases[] = {
        {2, 0.125, 0.12}, {2, -0.125, -0.12}, {2, 0.375, 0.38}, {0, 2.5, 2}, {0, 3.5, 4},
        {2, 2.675, 2.67}, {2, 12.3456, 12.35}, {0, -2.5, -2}, {4, 1.23456789, 1.2346},
        {2, 15.0, 15.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ArredondaDecimais(uint8_t(c.casas), c.valor), c.expected) << c.valor << " " << c.casas;
}

} // namespace
