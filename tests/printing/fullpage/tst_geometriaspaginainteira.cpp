// Every geometry of the full-page layouts: a full body, a page break with the observation
// at the foot of the body, and filler lines down to the observation. Whole call logs,
// written from the layouts' tables.
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "tests/printing/fullpage/FullPageFixture.h"
#include <array>
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// The order must match the list in linhas, because these values index a Rodape. Slots with the
// same letter take one line number there; the digit counts them from left to right.
enum Slot { A1, A2, A3, A4, A5, B1, B2, C1, C2, D1, D2, E1, E2, F1, F2, G1, H1, H2, H3, H4 };
// QuebraItens is a page break with items still to come, QuebraFechamento a break while the
// observation is being finished, and Fechamento the last page's block.
enum Momento { QuebraItens, QuebraFechamento, Fechamento };

// Columns are the layout's own, before the shift: column 30 is logged as 34 when deslocamento is
// 4.
struct Pos {
    int linha, coluna;
};
using Rodape = std::array<Pos, 20>;

// Each group shares one line and lists its columns, so 5 + 2 + 2 + 2 + 2 + 2 + 1 + 4 values fill
// the 20 slots in Slot order.
Rodape linhas(int la, std::array<int, 5> a, int lb, std::array<int, 2> b, int lc, std::array<int, 2> c, int ld,
              std::array<int, 2> d, int le, std::array<int, 2> e, int lf, std::array<int, 2> f, int lg, int g, int lh,
              std::array<int, 4> h)
{
    // The first element names Pos so that the braces are read as elements of the array; a bare
    // pair there would be taken for the whole inner array.
    return {Pos{la, a[0]}, {la, a[1]}, {la, a[2]}, {la, a[3]}, {la, a[4]}, {lb, b[0]}, {lb, b[1]},
            {lc, c[0]},    {lc, c[1]}, {ld, d[0]}, {ld, d[1]}, {le, e[0]}, {le, e[1]}, {lf, f[0]},
            {lf, f[1]},    {lg, g},    {lh, h[0]}, {lh, h[1]}, {lh, h[2]}, {lh, h[3]}};
}

// Works on a copy, so a shared table such as nuvisca stays as it is, and calls can be nested to
// move several slots.
Rodape com(Rodape r, Slot s, Pos p)
{
    r[s] = p;
    return r;
}

// An aggregate filled by position in casos: a new field belongs at the end with a default,
// otherwise the existing rows shift their values into the wrong fields.
struct Caso {
    const char* nome;
    void (*rotina)(VariavelContexto);
    bool comestivel;
    int F, L;
    std::array<int, 4> colunas;
    Rodape rodape;
    // Added to the expected columns of items, filler, observation and data block alike; with -7,
    // column 8 is logged as 1.
    int deslocamento = 0;
    // Both the length of a filler line and the number of observation characters that fit on one
    // line.
    int largura = 120;
    // True expects one lot update for each row, false a single update for the whole print.
    bool lotePorItem = true;
    bool dataEmissao = false;    // the date line: 20 February 2026 (the rows) or today, 7 March 2026
    bool hojeNasQuebras = false; // today at page breaks, the emission date at the end
    const char* placa = "ABC1D23/XYZ9K87";
    const char* remetente = "FRIGORIFICO X";
    QStringList propriedades;    // page set-up written before anything is printed
    const char* ano = "2026";
    // Receives the slot, the moment and the table's column and returns the column to expect; null
    // keeps the table's column at each moment.
    int (*colunaMomento)(Slot, Momento, int) = nullptr;
};

// GoogleTest finds this by the type's namespace and prints it for a failing parameter instead of
// the raw bytes.
std::ostream& operator<<(std::ostream& os, const Caso& k)
{
    return os << k.nome << (k.comestivel ? " edible" : " non-edible");
}

// One line in both widths used here, 120 and 131.
const QString obs100(100, 'O');
// Two lines in both widths: 120 + 30 characters, or 131 + 19. The change of letter inside the
// first line shows a cut at the wrong place.
const QString obs150 = QString(100, 'A') + QString(50, 'B');

// itens counts the rows summed on this page, while linha is the row the query stands on. At a page
// break they differ: with L = 18, 17 rows are summed but F2 shows row 18.
void bloco(LogEsperado& e, const Caso& k, int itens, int linha, Momento momento)
{
    // Only the column can depend on the moment; the line comes from the table.
    auto em = [&](Slot s, const QString& t) {
        const int coluna = k.colunaMomento ? k.colunaMomento(s, momento, k.rodape[s].coluna) : k.rodape[s].coluna;
        e.em(k.rodape[s].linha, coluna, t);
    };
    // Without dataEmissao the date is today's. With hojeNasQuebras a break shows 07 Março and only
    // the closing block shows 20 Fevereiro.
    const bool hoje = !k.dataEmissao || (k.hojeNasQuebras && momento != Fechamento);
    em(A1, "1001 a 1002");
    em(A2, "0");
    em(A3, pesoTotal(itens));
    em(A4, quantidadeTotal(itens));
    em(A5, "2 GRAUS");
    em(B1, "ORIGEM - MT");
    em(B2, k.remetente);
    em(C1, "MARCA1");
    em(C2, "CLIENTE A");
    em(D1, "EST 9");
    em(D2, "FRIG EMB");
    em(E1, QString("ROD: ") + k.placa);
    em(E2, "CIDADE A - SP");
    em(F1, "14:30:00");
    em(F2, QString("L-%1").arg(linha, 2, 10, QChar('0')));
    em(G1, "03");
    // The blanks are part of the printed text, so with H1 at column 64 the first letter lands on
    // column 83.
    em(H1, QString(19, ' ') + "ORIGEM - MT");
    em(H2, hoje ? "07" : "20");
    em(H3, hoje ? "Março" : "Fevereiro");
    em(H4, k.ano);
}

// Four calls a row, in this order. Weight, quantity and unit are the same for all rows, so only
// the product number shows which row was printed.
void item(LogEsperado& e, const Caso& k, int linha, int n)
{
    e.em(linha, k.colunas[0], QString("PRODUTO %1").arg(n, 2, 10, QChar('0')));
    e.em(linha, k.colunas[1], "      1.000,000");
    e.em(linha, k.colunas[2], "     10,00");
    e.em(linha, k.colunas[3], "CX");
}

// The set-up entries replace the log's list, so this has to run before any text is added to it.
LogEsperado inicio(const Caso& k)
{
    LogEsperado e;
    e.deslocamento = k.deslocamento;
    e.l = k.propriedades;
    return e;
}

// Both ends are included, and nothing is added when ate is smaller than de.
void filler(LogEsperado& e, const Caso& k, int de, int ate)
{
    for (int linha = de; linha <= ate; ++linha)
        e.em(linha, 8, QString(k.largura, 'x'));
}

// The Quenar plants' footers.
const Rodape quenarCertComestivel = linhas(35, {30, 60, 80, 103, 122}, 37, {37, 106}, 39, {37, 106}, 41, {49, 106},
                                           43, {36, 106}, 45, {49, 106}, 47, 99, 50, {64, 101, 115, 150});
// Also the footer of the non-edible Dreval geometry, which adds its shift of 4; a change here
// moves both.
const Rodape quenarCertNaoComestivel = linhas(34, {30, 60, 78, 100, 120}, 36, {37, 106}, 38, {37, 106}, 40,
                                              {49, 106}, 42, {36, 106}, 45, {49, 106}, 47, 95, 49,
                                              {62, 101, 115, 150});
// Shared by both Nuvisca geometries; the non-edible one moves A5 and H1 with com.
const Rodape nuvisca = linhas(38, {30, 60, 77, 100, 132}, 40, {37, 110}, 42, {37, 112}, 44, {40, 112}, 46,
                              {34, 112}, 48, {49, 112}, 50, 90, 53, {64, 101, 117, 150});

// The closing block puts E2 and F2 at 115, while page breaks keep the table's 112.
int colunaNuviscaComestivel(Slot s, Momento m, int coluna)
{
    return m == Fechamento && (s == E2 || s == F2) ? 115 : coluna;
}
// F2 moves from 112 to 115 at a break among the items, C2 only in the closing block.
int colunaNuviscaNaoComestivel(Slot s, Momento m, int coluna)
{
    if (m == QuebraItens && s == F2)
        return 115;
    return m == Fechamento && s == C2 ? 115 : coluna;
}

// The order counts, since logs are compared entry by entry; Marvost writes the same four
// properties in another order.
const QStringList belquisPagina{"TamanhoQteLinhas=57", "TamanhoQteColunas=155", "PrimeiraOpcaoPagina=1",
                                "SegundaOpcaoPagina=4"};

// One row for each routine and geometry. The name together with the edible flag must be unique, as
// it becomes the test's name, and the last test takes Dreval by its index 6.
const Caso casos[] = {
    {"QuenarCertificado", ImprimeCertificadoSanitarioQuenar, true, 16, 18, {8, 80, 103, 122}, quenarCertComestivel,
     0, 120, true, true},
    {"QuenarCertificado", ImprimeCertificadoSanitarioQuenar, false, 19, 14, {8, 78, 100, 119},
     quenarCertNaoComestivel, 0, 120, true, true},
    {"QuenarCordaleCertificado", ImprimeCertificadoSanitarioQuenarCordale, true, 17, 12, {8, 85, 106, 130},
     linhas(29, {30, 60, 85, 106, 132}, 33, {37, 106}, 35, {37, 106}, 37, {40, 106}, 39, {34, 106}, 41, {49, 106},
            43, 85, 47, {64, 101, 117, 150}),
     0, 120, true, false, false, "ABC1D23"},
    {"QuenarNuviscaCertificado", ImprimeCertificadoSanitarioQuenarNuvisca, true, 20, 16, {8, 77, 100, 130}, nuvisca,
     0, 120, true, false, false, "ABC1D23/XYZ9K87", "FRIGORIFICO X", {}, "26", colunaNuviscaComestivel},
    {"QuenarNuviscaCertificado", ImprimeCertificadoSanitarioQuenarNuvisca, false, 20, 16, {8, 77, 100, 130},
     com(com(nuvisca, A5, {38, 130}), H1, {53, 62}), 0, 120, true, false, false, "ABC1D23/XYZ9K87",
     "FRIGORIFICO X", {}, "26", colunaNuviscaNaoComestivel},
    {"QuenarVelmarCertificado", ImprimeCertificadoSanitarioQuenarVelmar, false, 16, 18, {8, 80, 103, 122},
     quenarCertComestivel},
    {"Dreval", ImprimeCertificadoSanitarioDreval, true, 18, 16, {8, 80, 103, 122},
     linhas(35, {30, 60, 80, 103, 122}, 37, {37, 106}, 39, {37, 106}, 41, {49, 106}, 43, {36, 106}, 45, {49, 106},
            47, 99, 49, {53, 92, 108, 142}),
     4},
    {"Dreval", ImprimeCertificadoSanitarioDreval, false, 18, 14, {8, 78, 100, 119}, quenarCertNaoComestivel, 4},
    {"Belquis", ImprimeCertificadoSanitarioBelquis, true, 20, 16, {8, 80, 103, 122},
     com(linhas(37, {30, 60, 80, 103, 122}, 40, {37, 106}, 41, {37, 110}, 43, {49, 110}, 44, {36, 106}, 44,
                {49, 106}, 47, 88, 53, {64, 101, 115, 150}),
         F2, {45, 106}),
     0, 120, true, true, true, "ABC1D23", "FRIGORIFICO BELQUIS LTDA", belquisPagina},
    {"Belquis", ImprimeCertificadoSanitarioBelquis, false, 24, 11, {8, 78, 100, 119},
     com(com(linhas(36, {30, 60, 78, 100, 120}, 39, {37, 106}, 41, {37, 106}, 43, {49, 106}, 45, {36, 106}, 45,
                    {49, 110}, 50, 88, 53, {52, 86, 105, 140}),
             A5, {39, 120}),
         F2, {47, 110}),
     0, 120, true, true, false, "ABC1D23", "FRIGORIFICO BELQUIS LTDA", belquisPagina},
    {"QuenarGuia", ImprimeGuiaTransitoQuenar, true, 17, 18, {8, 80, 103, 122},
     linhas(36, {30, 60, 80, 103, 122}, 38, {37, 107}, 40, {37, 107}, 42, {49, 107}, 44, {37, 107}, 47, {49, 107},
            49, 104, 51, {64, 101, 115, 150}),
     0, 120, false},
    {"QuenarGuia", ImprimeGuiaTransitoQuenar, false, 17, 17, {8, 80, 103, 122},
     linhas(35, {30, 60, 80, 103, 122}, 37, {37, 107}, 39, {37, 107}, 42, {49, 107}, 44, {36, 107}, 46, {49, 107},
            48, 104, 50, {64, 101, 115, 150}),
     0, 120, false},
    {"QuenarCordaleGuia", ImprimeGuiaTransitoQuenarCordale, true, 17, 12, {8, 85, 106, 130},
     linhas(29, {30, 60, 85, 106, 132}, 33, {37, 107}, 35, {37, 107}, 37, {40, 107}, 39, {34, 107}, 41, {49, 107},
            43, 85, 47, {64, 101, 117, 150}),
     0, 120, false, false, false, "ABC1D23"},
    {"QuenarCordaleGuia", ImprimeGuiaTransitoQuenarCordale, false, 17, 12, {8, 85, 106, 130},
     linhas(29, {30, 60, 85, 106, 132}, 33, {37, 107}, 35, {37, 107}, 37, {40, 107}, 39, {37, 107}, 41, {49, 107},
            43, 85, 47, {64, 101, 117, 150}),
     0, 120, false, false, false, "ABC1D23"},
    {"QuenarVelmarGuia", ImprimeGuiaTransitoQuenarVelmar, true, 16, 18, {8, 80, 103, 122},
     linhas(35, {30, 60, 80, 103, 122}, 37, {37, 106}, 39, {37, 106}, 41, {49, 106}, 43, {36, 106}, 45, {49, 106},
            47, 99, 50, {64, 101, 115, 150}),
     0, 120, false},
    {"Marvost", ImprimeGuiaTransitoMarvost, false, 17, 14, {8, 75, 93, 115},
     linhas(33, {25, 48, 75, 93, 122}, 36, {29, 90}, 38, {29, 90}, 40, {39, 90}, 42, {32, 90}, 44, {49, 90}, 46, 88,
            49, {40, 80, 90, 130}),
     -7, 131, false, true, false, "ABC1D23/XYZ9K87", "FRIGORIFICO X",
     {"PrimeiraOpcaoPagina=1", "TamanhoQteLinhas=48", "TamanhoQteColunas=136", "SegundaOpcaoPagina=3"}},
};

class GeometriaPaginaInteira : public ::testing::TestWithParam<Caso> {
protected:
    void imprime(JanelaPaginaInteira& j)
    {
        // One answer row with one value, set before the routine runs because the probe reads it to
        // choose the geometry.
        j.amb.db.comestivel = {{GetParam().comestivel ? 1 : 0}};
        GetParam().rotina(j.variavel);
        EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
    }

    // The probe and the lot updates, bound to the products they mark.
    void confereLotes(const JanelaPaginaInteira& j, int itens)
    {
        const Caso& k = GetParam();
        const auto& steps = j.amb.db.steps;
        // With a single update the loop below checks only the first row's product.
        const int updates = k.lotePorItem ? itens : 1;
        // Guards the indexing that follows. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(steps.size(), 1 + updates);
        EXPECT_EQ(steps[0].sql.last(), "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO");
        for (int i = 1; i <= updates; ++i) {
            ASSERT_EQ(steps[i].binds.size(), 4);
            // The i-th update must carry product i, so a skipped, repeated or reordered row fails
            // here.
            EXPECT_EQ(steps[i].binds[1].second.toInt(), i) << "update " << i;
            // Expected for guides too: the type does not follow from which routine prints.
            EXPECT_EQ(steps[i].binds[2].second.toString(), "C");
            EXPECT_EQ(steps[i].binds[3].second.toInt(), 4711);
        }
    }
};

} // namespace

TEST_P(GeometriaPaginaInteira, FullBodyIsOnePageWithoutFillerLines)
{
    const Caso& k = GetParam();
    JanelaPaginaInteira j(k.L);
    imprime(j);
    LogEsperado e = inicio(k);
    for (int i = 1; i <= k.L; ++i)
        item(e, k, k.F + i - 1, i);
    bloco(e, k, k.L, k.L, Fechamento);
    comparaChamadas(j.c.RDprint1, e.l);
    confereLotes(j, k.L);
}

TEST_P(GeometriaPaginaInteira, PageBreakKeepsTheObservationAtTheFootOfTheBody)
{
    const Caso& k = GetParam();
    JanelaPaginaInteira j(k.L, obs100);
    imprime(j);
    LogEsperado e = inicio(k);
    for (int i = 1; i < k.L; ++i)
        item(e, k, k.F + i - 1, i);
    e.em(k.F + k.L - 1, 8, obs100);
    bloco(e, k, k.L - 1, k.L, QuebraItens); // the row of the item that opens page 2
    e.novaPagina();
    item(e, k, k.F, k.L);
    // Page 2 has one item, so filler runs from the second body line to the one above the
    // observation, 17 to 32 in the same example.
    filler(e, k, k.F + 1, k.F + k.L - 2);
    e.em(k.F + k.L - 1, 8, obs100);
    bloco(e, k, 1, k.L, Fechamento);
    comparaChamadas(j.c.RDprint1, e.l);
    confereLotes(j, k.L);
}

TEST_P(GeometriaPaginaInteira, FillerLinesStopAboveTheObservation)
{
    // Three rows and a two-line observation: with F = 16 and L = 18, items on 16 to 18, filler on
    // 19 to 31, observation on 32 and 33.
    const Caso& k = GetParam();
    JanelaPaginaInteira j(3, obs150);
    imprime(j);
    LogEsperado e = inicio(k);
    for (int i = 1; i <= 3; ++i)
        item(e, k, k.F + i - 1, i);
    filler(e, k, k.F + 3, k.F + k.L - 3);
    e.em(k.F + k.L - 2, 8, obs150.left(k.largura));
    e.em(k.F + k.L - 1, 8, obs150.mid(k.largura));
    bloco(e, k, 3, 3, Fechamento);
    comparaChamadas(j.c.RDprint1, e.l);
    confereLotes(j, 3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GeometriaPaginaInteira, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so operator<< with its blank cannot be used.
                             return std::string(info.param.nome) + (info.param.comestivel ? "Comestivel" : "NaoComestivel");
                         });

// Dreval, edible (body 18 to 33): the first row's one-line observation reserved one line.
// The last row's longer observation gets the lines it needs at the foot of the last item
// page; when fewer are free it starts below the items and the next page holds the rest.
// Expected pages: items, filler lines, observation slices and data blocks, call by call.
TEST(FechamentoPaginaInteira, TheLastObservationTakesTheLinesItNeedsOnTheFewestPages)
{
    // Taken by position; the two assertions stop the test if the table has been reordered.
    const Caso& k = casos[6];
    ASSERT_STREQ(k.nome, "Dreval");
    ASSERT_TRUE(k.comestivel);
    QString oitoLinhas; // 960 characters, a different letter a line
    for (int i = 0; i < 8; ++i)
        oitoLinhas += QString(120, QChar('A' + i));
    const QString tresLinhas = QString(120, 'A') + QString(120, 'B') + QString(60, 'C');
    const struct Caso2 {
        int linhas;
        QString ultima;
        int paginas;
    } finais[] = {
        {17, tresLinhas, 2}, // page 2: items 16, 17; filler 20 to 30; slices 31 to 33
        {17, oitoLinhas, 2}, // page 2: items 16, 17; filler 20 to 25; slices 26 to 33
        {30, tresLinhas, 3}, // page 2: items 16 to 30, slice 1 on 33; page 3: filler 18 to 31, slices 32, 33
    };
    for (const Caso2& f : finais) {
        SCOPED_TRACE(QString("%1 rows, %2 characters").arg(f.linhas).arg(f.ultima.size()).toStdString());
        JanelaPaginaInteira j(f.linhas);
        QList<Linha> linhas = linhasPaginaInteira(f.linhas);
        linhas[0]["OBSERVACAO_CERTIFICADO"] = "CURTA";
        linhas[f.linhas - 1]["OBSERVACAO_CERTIFICADO"] = f.ultima;
        carrega(j.c.Q_RelatorioFrig, linhas);
        j.amb.db.comestivel = {{1}};
        ImprimeCertificadoSanitarioDreval(j.variavel);
        EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
        EXPECT_EQ(j.c.RDprint1.pageNumber(), f.paginas);

        const auto fatia = [&](int n) { return f.ultima.mid(120 * n, 120); };
        // Rounds up to whole lines: 300 characters give 419 / 120 = 3, and 960 give 1079 / 120 =
        // 8.
        const int precisa = int((f.ultima.size() + 119) / 120);
        LogEsperado e = inicio(k);
        for (int i = 1; i <= 15; ++i)
            item(e, k, 17 + i, i);
        e.em(33, 8, "CURTA");
        bloco(e, k, 15, 16, QuebraItens);
        e.novaPagina();
        for (int i = 16; i <= f.linhas; ++i)
            item(e, k, 2 + i, i);
        const int livre = f.linhas + 3; // the first body line after the items
        // Free lines against needed ones: 17 rows leave 14, enough for 3 or 8; 30 rows leave 1,
        // too few for 3.
        if (33 - livre + 1 >= precisa) {
            filler(e, k, livre, 33 - precisa);
            for (int n = 0; n < precisa; ++n)
                e.em(34 - precisa + n, 8, fatia(n));
            bloco(e, k, f.linhas - 15, f.linhas, Fechamento);
        } else {
            // Carries on into the next page's loop, so no slice is repeated or lost at the break.
            int n = 0;
            for (int linha = livre; linha <= 33; ++linha)
                e.em(linha, 8, fatia(n++));
            // The rows are used up at this break, so the block already shows the last row, unlike
            // a break among the items.
            bloco(e, k, f.linhas - 15, f.linhas, QuebraFechamento);
            e.novaPagina();
            const int resto = precisa - n;
            filler(e, k, 18, 33 - resto);
            for (; n < precisa; ++n)
                e.em(34 - (precisa - n), 8, fatia(n));
            // No item stands on this page, so the totals are those of zero rows, while F2 still
            // shows the last row.
            bloco(e, k, 0, f.linhas, Fechamento);
        }
        comparaChamadas(j.c.RDprint1, e.l);
        EXPECT_EQ(j.amb.db.steps.size(), 1 + f.linhas); // the probe and a lot update a row
    }
}
