/*
 * Checks how tables of fields turn a slip into a fixed-width record and a line of text back into a
 * slip. Writing goes through Escrever for a single record or through a RegistroPreparado that
 * serves many, and reading through Ler or a LeitorRegistro in the same two ways. The objects that
 * serve many lines carry state from one to the next, so their tests feed one object a chosen
 * sequence, and the order of the cases is part of the test. Positions count from 1 and include
 * both ends.
 */
#include "boleto/CobrancaErro.h"
#include "boleto/cnab/CnabRegistro.h"
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;
using namespace tarok::boleto::cnab::campo;

namespace {

using C = const Contexto&;

// Covers positions 1 to 10 with no gap or overlap. The last field has room for one digit only,
// which the test of the trailer uses to make an index overflow.
const Campo kBom[] = {
    Lit(1, 2, "AB"), B(3, 4), Z(5, 6),
    N(7, 9, "NossoNumero", [](C c) -> Valor { return c.titulo.NossoNumero; }),
    N(10, 10, "indice", [](C c) -> Valor { return c.indice; }),
};
// Position 3 belongs to no field.
const Campo kLacuna[] = {Lit(1, 2, "AB"), B(4, 10)};
// Stops at position 9, one short of the record of 10 it is used with.
const Campo kCurto[] = {Lit(1, 2, "AB"), B(3, 9)};
// Covers all 10 positions, but its literal has two characters for three of them.
const Campo kLiteralErrado[] = {Lit(1, 3, "AB"), B(4, 10)};

TEST(CnabRegistro, WritesTheTableInTheRecordsLength)
{
    TCobranca cobranca;
    TTitulo t;
    t.NossoNumero = QStringLiteral("7");
    // After AB, two blanks and two zeros, the slip number 7 fills positions 7 to 9 as 007 and the
    // index 3 takes position 10.
    EXPECT_EQ(Escrever({"teste", 10, kBom}, {cobranca, t, 3, 1}), QStringLiteral("AB  000073"));
}

TEST(CnabRegistro, TablesThatDoNotCoverTheRecordAreRefused)
{
    TCobranca cobranca;
    TTitulo t;
    for (auto campos : {std::span<const Campo>(kLacuna), std::span<const Campo>(kCurto), std::span<const Campo>(kLiteralErrado)})
        EXPECT_THROW(Escrever({"teste", 10, campos}, {cobranca, t, 0, 1}), std::logic_error);
    // A table that is right for 10 positions runs past a record of 9, which is refused just as a
    // short one is.
    EXPECT_THROW(Escrever({"teste", 9, kBom}, {cobranca, t, 0, 1}), std::logic_error);
}

// A field read in place from the slip is written, left as it stands or written again as the
// record before had it or not, whatever its length.
TEST(CnabRegistro, ATextReadInPlaceFollowsEachSlip)
{
    static const Campo campos[] = {
        Lit(1, 1, "S"),
        X(2, 6, "SeuNumero", [](C c) -> QStringView { return c.titulo.SeuNumero; }),
        N(7, 9, "indice", [](C c) -> Valor { return c.indice; }),
    };
    const Registro r{"teste", 9, campos};
    RegistroPreparado preparado(r);
    TCobranca cobranca;
    TTitulo t;
    const struct {
        const char* seuNumero;
        const char* registro;
    } casos[] = {{"ab", "SAB   000"}, {"ab", "SAB   001"}, {"abcd", "SABCD 002"}, {"", "S     003"}, {"x", "SX    004"}};
    // The text repeats, grows, empties and comes back as one letter, so characters left from a
    // longer value would show: after abcd, the empty text must give five blanks and x must give X
    // and four blanks.
    for (int i = 0; i < int(std::size(casos)); ++i) {
        t.SeuNumero = QString::fromLatin1(casos[i].seuNumero);
        EXPECT_EQ(preparado.Escrever({cobranca, t, i, 1}), QLatin1String(casos[i].registro)) << i;
    }
}

// A field with no source, or with two, is a mistake in its table.
TEST(CnabRegistro, AFieldNeedsOneSource)
{
    const Fonte fonte = [](C) -> Valor { return 1; };
    const FonteTexto texto = [](C) -> QStringView { return u"1"; };
    // The first field has no source at all; the second has both a value source and a text source.
    for (const Campo f : {Campo{1, 1, Tipo::Numero, "n"}, Campo{1, 1, Tipo::Numero, "n", fonte, nullptr, texto}}) {
        const Campo campos[] = {f};
        EXPECT_THROW(RegistroPreparado({"teste", 1, campos}), std::logic_error);
    }
    // Either source alone is enough, and a text source may feed a numeric field.
    for (const Campo f : {Campo{1, 1, Tipo::Numero, "n", fonte}, Campo{1, 1, Tipo::Numero, "n", nullptr, nullptr, texto}}) {
        const Campo campos[] = {f};
        TCobranca cobranca;
        TTitulo t;
        EXPECT_EQ(Escrever({"teste", 1, campos}, {cobranca, t, 0, 1}), QStringLiteral("1"));
    }
}

TEST(CnabRegistro, ValueThatDoesNotFitNamesFieldAndSlip)
{
    TCobranca cobranca;
    TTitulo t;
    t.NossoNumero = QStringLiteral("1234");
    t.SeuNumero = QStringLiteral("S1");
    try {
        // 1234 has four digits and positions 7 to 9 hold three, so the value is refused rather
        // than cut.
        Escrever({"teste", 10, kBom}, {cobranca, t, 0, 1});
        FAIL() << "no error";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O campo NossoNumero (posições 7 a 9) do teste não comporta o valor \"1234\""
                                               " - Nosso número: 1234 / Seu número: S1"));
    }
    t.NossoNumero = QStringLiteral("1");
    try {
        // The index 10 needs two digits and has one position. With the record's last member false,
        // the message leaves out the slip's numbers, and a value that is a number appears without
        // quotation marks.
        Escrever({"trailer", 10, kBom, false}, {cobranca, t, 10, 1});
        FAIL() << "no error";
    } catch (const ErroCobranca& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O campo indice (posições 10 a 10) do trailer não comporta o valor 10"));
    }
}

// A prepared record starts each line from the one before and leaves the fields whose value
// repeats: a value that comes back, a text of the same length, a text too long to be kept and
// a line abandoned on a value that does not fit must all give the lines written one by one.
TEST(CnabRegistro, PreparedRecordWritesEveryLineAsTheFirst)
{
    static const Campo campos[] = {
        Lit(1, 1, "1"),
        X(2, 6, "SeuNumero", [](C c) -> Valor { return c.titulo.SeuNumero; }),
        N(7, 9, "NossoNumero", [](C c) -> Valor { return c.titulo.NossoNumero; }),
        X(10, 69, "Instrucoes", [](C c) -> Valor { return c.titulo.Instrucoes.join(QString()); }),
        N(70, 71, "indice", [](C c) -> Valor { return c.indice % 2; }),
    };
    const Registro registro{"teste", 71, campos};
    const QString longa = QStringLiteral("abcdefghij").repeated(6); // beyond what a field remembers
    // The order matters. The fourth line's instructions have the 60 characters of the first and
    // differ only in the last one; the fifth is refused for 1234 in three positions; the sixth
    // repeats its EF, which the refused line may already have written. Lower-case ab must then
    // give AB.
    const struct {
        const char* seu;
        const char* nosso;
        QString instrucoes;
        bool cabe;
    } linhas[] = {
        {"AB", "1", longa, true},      {"AB", "1", longa, true},  {"CD", "1", QString(), true},
        {"AB", "12", longa.left(59) + QLatin1Char('z'), true},   {"EF", "1234", QString(), false},
        {"EF", "12", QString(), true}, {"ab", "12", QString(), true}, {"AB", "2", longa, true},
    };
    TCobranca cobranca;
    RegistroPreparado preparado(registro);
    int i = 0;
    for (const auto& l : linhas) {
        TTitulo t;
        t.SeuNumero = QString::fromLatin1(l.seu);
        t.NossoNumero = QString::fromLatin1(l.nosso);
        if (!l.instrucoes.isEmpty())
            t.Instrucoes = QStringList{l.instrucoes};
        // The context takes the index before the increment, which is why the expected text below
        // uses i - 1.
        const Contexto c{cobranca, t, i++, 8};
        if (!l.cabe) {
            EXPECT_THROW(preparado.Escrever(c), ErroCobranca) << i;
            continue;
        }
        // Put together without the record code. The third line, at index 2, is 1CD, three blanks,
        // 001, 60 blanks and 00.
        const QString esperada = QStringLiteral("1") + QString::fromLatin1(l.seu).toUpper().leftJustified(5)
            + QString::fromLatin1(l.nosso).rightJustified(3, QLatin1Char('0'))
            + l.instrucoes.toUpper().leftJustified(60) + QStringLiteral("0") + QString::number((i - 1) % 2);
        EXPECT_EQ(preparado.Escrever(c), esperada) << i;
        EXPECT_EQ(Escrever(registro, c), esperada) << i;
    }
}

TEST(CnabRegistro, PositionsPastTheEndOfALineAreEmpty)
{
    EXPECT_EQ(Posicoes(u"ABCDE", 2, 3), u"BC");
    // A range that begins inside the line is cut at the line's end; one that begins after it gives
    // an empty text.
    EXPECT_EQ(Posicoes(u"ABCDE", 4, 9), u"DE");
    EXPECT_EQ(Posicoes(u"ABCDE", 6, 9), u"");
}

// A trimmed field drops every white space at its ends, the padding blanks and others alike.
TEST(CnabRegistro, TrimmedFieldsDropWhiteSpaceAtBothEnds)
{
    const CampoLido campos[] = {
        {2, 9, Leitura::Aparado, "NossoNumero", [](Destino& d, const Lido& v) { Atribuir(d.titulo.NossoNumero, v.texto); }},
    };
    const RegistroLido registro{"registro de teste", 10, campos};
    const struct {
        const char16_t* linha;
        const char16_t* lido;
    } casos[] = {
        {u"1  AB    9", u"AB"}, {u"1AB \t    9", u"AB"}, {u"1\tA B\t   9", u"A B"},
        {u"1        9", u""}, {u"1ABCDEFGH9", u"ABCDEFGH"}, {u"1 \t \n    9", u""},
    };
    for (const auto& c : casos) {
        TCobranca cobranca;
        TTitulo titulo;
        Destino d{cobranca, titulo};
        Ler(registro, QStringView(c.linha), 1, d);
        EXPECT_EQ(titulo.NossoNumero, QStringView(c.lido)) << QString::fromUtf16(c.linha).toStdString();
    }
}

} // namespace

// A record read line after line keeps the value each converted text took, and takes it again
// only for the very same text: a text that differs in one character, first or last, or that is
// one character longer, is converted anew, and a text refused keeps nothing.
TEST(CnabRegistro, ARecordReadAgainConvertsEachTextThatDiffers)
{
    using L = const Lido&;
    const CampoLido campos[] = {
        {1, 13, Leitura::Valor, "ValorDocumento", [](Destino& d, L v) { d.titulo.ValorDocumento = v.dinheiro; }},
        {14, 15, Leitura::Inteiro, "TipoOcorrencia", [](Destino& d, L v) { d.titulo.TipoIdentificadorBoleto = int(v.inteiro); }},
        {16, 21, Leitura::Data6, "DataCredito", [](Destino& d, L v) { d.titulo.DataCredito = v.data; }},
        // Past the record's length, as long as the line holds it.
        {22, 24, Leitura::Valor, "ValorIOF", [](Destino& d, L v) { d.titulo.ValorIOF = v.dinheiro; }},
    };
    // The record ends at 21 but most lines have 24 characters, so the last field gets what the
    // line still holds: 12 in a line of 23 gives 12 cents, and a line of 21 gives zero.
    const RegistroLido registro{"registro de teste", 21, campos};
    // Each line is chosen against the one before it. 1000 to 1001 changes the last digit of the
    // amount, and then a leading 1 changes the first; " 6" and "06" are different texts with the
    // same value. After the refused amount, the good line must be converted again.
    const struct {
        const char* linha;
        std::int64_t centavos;
        int inteiro;
        int ano, mes, dia;
        std::int64_t iof;
        bool valido = true;
    } casos[] = {
        {"000000000100006200426123", 1000, 6, 2026, 4, 20, 123},
        {"000000000100006200426123", 1000, 6, 2026, 4, 20, 123},
        {"000000000100106200426123", 1001, 6, 2026, 4, 20, 123},
        {"100000000100106200426123", 1000000001001, 6, 2026, 4, 20, 123},
        {"1000000001001 6200426123", 1000000001001, 6, 2026, 4, 20, 123},
        {"100000000100107210426123", 1000000001001, 7, 2026, 4, 21, 123},
        {"10000000010A107210426123", 0, 0, 0, 0, 0, 0, false},
        {"100000000100107210426123", 1000000001001, 7, 2026, 4, 21, 123},
        {"10000000010010721042612", 1000000001001, 7, 2026, 4, 21, 12},
        {"100000000100107210426123", 1000000001001, 7, 2026, 4, 21, 123},
        {"100000000100107210426", 1000000001001, 7, 2026, 4, 21, 0},
        {"100000000100107210426", 1000000001001, 7, 2026, 4, 21, 0},
        {"100000000100107210426123", 1000000001001, 7, 2026, 4, 21, 123},
        {"             07300426123", 0, 7, 2026, 4, 30, 123},
        {"000000000000007300426123", 0, 7, 2026, 4, 30, 123},
        {"0000000000000073004262 3", 0, 7, 2026, 4, 30, 0, false},
    };
    // The slip is shared by all the lines too, so a field the reader did not assign would show the
    // value of an earlier line.
    TCobranca cobranca;
    TTitulo titulo;
    Destino d{cobranca, titulo};
    LeitorRegistro leitor(registro);
    for (const auto& c : casos) {
        const QString linha = QString::fromLatin1(c.linha);
        if (!c.valido) {
            EXPECT_THROW(leitor.Ler(linha, 1, d), ErroCobranca) << c.linha;
            continue;
        }
        leitor.Ler(linha, 1, d);
        EXPECT_EQ(titulo.ValorDocumento, Currency::fromCentavos(c.centavos)) << c.linha;
        EXPECT_EQ(titulo.TipoIdentificadorBoleto, c.inteiro) << c.linha;
        EXPECT_EQ(titulo.DataCredito, DataDe(c.ano, c.mes, c.dia)) << c.linha;
        EXPECT_EQ(titulo.ValorIOF, Currency::fromCentavos(c.iof)) << c.linha;
    }
}
