// The full-page template's rules: the probe and its silent abort, the SQL texts and their
// tags, the observation over several pages, the bounded closing of the body, and the
// data block's sources.
#include "frame/DateTime.h"
#include "platform/ui/Abort.h"
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "tests/printing/fullpage/FullPageFixture.h"
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// The name is also compared in the probe test to pick out the Marvost guide, so it must be spelled
// like the routine.
struct Membro {
    const char* nome;
    void (*rotina)(VariavelContexto);
};

const Membro membros[] = {
    {"ImprimeCertificadoSanitarioQuenar", ImprimeCertificadoSanitarioQuenar},
    {"ImprimeCertificadoSanitarioQuenarCordale", ImprimeCertificadoSanitarioQuenarCordale},
    {"ImprimeCertificadoSanitarioQuenarNuvisca", ImprimeCertificadoSanitarioQuenarNuvisca},
    {"ImprimeCertificadoSanitarioQuenarVelmar", ImprimeCertificadoSanitarioQuenarVelmar},
    {"ImprimeCertificadoSanitarioDreval", ImprimeCertificadoSanitarioDreval},
    {"ImprimeCertificadoSanitarioBelquis", ImprimeCertificadoSanitarioBelquis},
    {"ImprimeGuiaTransitoQuenar", ImprimeGuiaTransitoQuenar},
    {"ImprimeGuiaTransitoQuenarCordale", ImprimeGuiaTransitoQuenarCordale},
    {"ImprimeGuiaTransitoQuenarVelmar", ImprimeGuiaTransitoQuenarVelmar},
    {"ImprimeGuiaTransitoMarvost", ImprimeGuiaTransitoMarvost},
};

// The text placed at a line and column of a page, or "<none>".
QString textoEm(const tarok::dotmatrix::TRDprint& r, int pagina, int linha, int coluna)
{
    // Starts as a mark that differs from an empty text, so a cell printed empty and a cell not
    // printed can be told apart. The loop runs to the end, so the last call at a position wins.
    QString achado = "<none>";
    for (const auto& call : r.calls())
        if (call.kind == tarok::dotmatrix::ReportCall::Kind::Text && call.page == pagina && call.line == linha
            && call.column == coluna)
            achado = call.text;
    return achado;
}

// Warnings of the layouts, for the cut of an observation.
QStringList& avisos()
{
    // One list for the whole program, kept between tests; a test that counts warnings clears it
    // first.
    static QStringList a;
    return a;
}
// Qt takes a plain function here, which cannot capture a test's local list, hence the shared one.
// Messages of any type are collected.
void guardaAviso(QtMsgType, const QMessageLogContext&, const QString& m)
{
    avisos() << m;
}

} // namespace

// --- The probe -----------------------------------------------------------------

TEST(PaginaInteiraSonda, NoInvoicedProductShowsTheMessageAndAbortsOnTheHostsRow)
{
    for (const Membro& m : membros) {
        SCOPED_TRACE(m.nome);
        JanelaPaginaInteira j(2);
        QList<Linha> linhas = linhasPaginaInteira(2);
        // The rows differ in their order number, so the bound value shows which row the probe
        // read.
        linhas[1]["SEQUENCIAL_PEDIDO"] = 901;
        carrega(j.c.Q_RelatorioFrig, linhas);
        j.c.Q_RelatorioFrig.Next(); // the host left the query on the second row
        // The probe finds no row at all, which is not the same as a row holding 0 or null: those
        // select the non-edible geometry.
        j.amb.db.comestivel = {};
        // The message is shown through the environment, and the routine is then left by this
        // exception, so nothing after the probe runs.
        EXPECT_THROW(m.rotina(j.variavel), tarok::ui::EAbort);
        EXPECT_EQ(j.amb.mensagens, QStringList("Não há produtos para imprimir!"));
        ASSERT_EQ(j.amb.db.steps.size(), 1); // no lot is updated
        ASSERT_EQ(j.amb.db.steps[0].binds.size(), 1);
        EXPECT_EQ(j.amb.db.steps[0].binds[0].first, "SEQUENCIAL_PEDIDO");
        EXPECT_EQ(j.amb.db.steps[0].binds[0].second.toInt(), 901);
        // Nothing printed; only the Marvost guide has set its page up before the probe.
        const QStringList esperadas = QString(m.nome) == "ImprimeGuiaTransitoMarvost"
            ? QStringList{"PrimeiraOpcaoPagina=1", "TamanhoQteLinhas=48", "TamanhoQteColunas=136", "SegundaOpcaoPagina=3"}
            : QStringList{};
        // An exact comparison, so a single text or new page before the abort would fail.
        comparaChamadas(j.c.RDprint1, esperadas);
    }
}

TEST(PaginaInteiraSonda, FirstRowOfTheAnswerDecidesTheGeometry)
{
    JanelaPaginaInteira j(1);
    j.amb.db.comestivel = {{0}, {1}};
    ImprimeCertificadoSanitarioQuenar(j.variavel);
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 19, 8), "PRODUTO 01"); // non-edible: first line 19
    JanelaPaginaInteira nulo(1);
    nulo.amb.db.comestivel = {{QVariant()}};
    ImprimeGuiaTransitoQuenar(nulo.variavel);
    EXPECT_EQ(textoEm(nulo.c.RDprint1, 1, 35, 30), "1001 a 1002"); // non-edible footer from line 35
}

// --- SQL texts --------------------------------------------------------------------

TEST(PaginaInteiraSql, TheVelmarGuideTagsItsProbeAndTwoLinesOfTheLotUpdate)
{
    JanelaPaginaInteira j(2);
    // This choice gives the document type G bound below; tests that leave the radio group alone
    // expect C, even for guides.
    j.c.AdrockRadioGroup1.ItemIndex = 0;
    ImprimeGuiaTransitoQuenarVelmar(j.variavel);
    const auto& steps = j.amb.db.steps;
    // Two rows but a single update after the probe, since this guide marks its lots once.
    ASSERT_EQ(steps.size(), 2);
    // The texts are compared whole, trailing blanks included, so a change of spacing in the
    // statement fails as well.
    EXPECT_EQ(steps[0].sql, QStringList({"SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
                                         "  FROM TAROK_MAT.NOTA_SAIDA NOTA ",
                                         "     , TAROK_VEN.ITEM_SAIDA_PRODUTO ITEM ",
                                         "     , TAROK_VEN.PRODUTO PROD",
                                         " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
                                         "   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ",
                                         "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"}));
    EXPECT_EQ(steps[1].sql,
              QStringList({"BEGIN",
                           "FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA",
                           "              FROM TAROK_FIS.EMPRESA E,",
                           "                   TAROK_VEN.PEDIDO P,",
                           "                   TAROK_VEN.ITEM_PEDIDO IP,",
                           "                   TAROK_VEN.ITEM_PEDIDO_LOTE IPL,",
                           "                   TAROK_PCP.LOTE_ENTRADA LE",
                           "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
                           "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
                           "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
                           "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
                           "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
                           "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                           "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)",
                           " LOOP",
                           "   UPDATE /*PRG# 8273*/ TAROK_PCP.LOTE_ENTRADA",
                           "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
                           "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
                           "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
                           " END LOOP;",
                           "END;"}));
    ASSERT_EQ(steps[1].binds.size(), 4);
    // Name and value are checked together and in order. The product is that of the first row,
    // although the print has two.
    EXPECT_EQ(steps[1].binds[0], qMakePair(QString("SEQUENCIAL_PEDIDO"), QVariant(qint64(900))));
    EXPECT_EQ(steps[1].binds[1], qMakePair(QString("SEQUENCIAL_PRODUTO"), QVariant(qint64(1))));
    EXPECT_EQ(steps[1].binds[2], qMakePair(QString("TIPO_DOCUMENTO"), QVariant(QString("G"))));
    EXPECT_EQ(steps[1].binds[3], qMakePair(QString("NUMERO_DOCUMENTO"), QVariant(qint64(4711))));
}

TEST(PaginaInteiraSql, EachMemberTagsItsStatementsAsItsTableSays)
{
    // The cursor and update lines as they read without a tag; the rows below expect either these
    // or the tagged form.
    const QString semTag = "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA";
    const QString update = "   UPDATE TAROK_PCP.LOTE_ENTRADA";
    struct Caso {
        void (*rotina)(VariavelContexto);
        QString sonda, cursor, atualiza;
    } casos[] = {
        {ImprimeCertificadoSanitarioQuenar, "", "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {ImprimeCertificadoSanitarioQuenarCordale, "", "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {ImprimeCertificadoSanitarioQuenarNuvisca, "", "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {ImprimeCertificadoSanitarioQuenarVelmar, "", "FOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA",
         "   UPDATE /*PRG# 8274*/ TAROK_PCP.LOTE_ENTRADA"},
        {ImprimeCertificadoSanitarioDreval, "", "FOR REG IN (SELECT /*PRG# 8159*/ LE.ID_LOTE_ENTRADA", update},
        {ImprimeCertificadoSanitarioBelquis, "", "FOR REG IN (SELECT /*PRG# 8165*/ LE.ID_LOTE_ENTRADA", update},
        {ImprimeGuiaTransitoQuenar, "", semTag, update},
        {ImprimeGuiaTransitoQuenarCordale, "", semTag, update},
        {ImprimeGuiaTransitoMarvost, "", semTag, update},
    };
    for (const Caso& k : casos) {
        // One row is enough: a routine that updates for each row and one that updates once both
        // leave two steps, the probe and one update.
        JanelaPaginaInteira j(1);
        k.rotina(j.variavel);
        const auto& steps = j.amb.db.steps;
        ASSERT_EQ(steps.size(), 2);
        // None of these routines tags its probe; the Velmar guide, which does, has the test above
        // to itself.
        EXPECT_EQ(steps[0].sql[0], "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
        // Position 1 is the cursor line after BEGIN, and position 15 is the UPDATE line inside the
        // loop.
        EXPECT_EQ(steps[1].sql[1], k.cursor);
        EXPECT_EQ(steps[1].sql[15], k.atualiza);
    }
}

TEST(PaginaInteiraSql, CertificatesMarkTheLotsOfEveryRowBeforeItsLineGuidesOnceBeforeTheItems)
{
    // Notes how many printer calls had been made when each statement arrived, which places the
    // updates among the printed lines.
    struct GravaMomento : FakePrintDatabase {
        // Must point at the window's printer before the routine runs, because ExecSQL reads it
        // without a check.
        const tarok::dotmatrix::TRDprint* r = nullptr;
        QList<int> chamadasAntes;
        void ExecSQL(const SqlStep& step) override
        {
            // The base class still handles the step, so the fake behaves as in the other tests.
            FakePrintDatabase::ExecSQL(step);
            chamadasAntes << int(r->calls().size());
        }
    };
    {
        JanelaPaginaInteira j(17); // Dreval, edible: 16 rows a page; row 17 opens page 2
        GravaMomento db;
        db.r = &j.c.RDprint1;
        // Installed after the window is built, so that the updates reach this recorder and not the
        // window's own fake database.
        setPrintDatabase(&db);
        ImprimeCertificadoSanitarioDreval(j.variavel);
        // One for each row. The probe is not among them, so it does not come through ExecSQL.
        ASSERT_EQ(db.chamadasAntes.size(), 17);
        // A row prints four texts, so the update of row i + 1 has to find exactly 4 * i calls: 0
        // for the first row, 60 for the sixteenth.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(db.chamadasAntes[i], 4 * i) << "row " << i + 1;
        // Row 17's lots are marked before the page's data block and new page.
        EXPECT_EQ(db.chamadasAntes[16], 64);
        // Call 64 opens page 1's data block, at column 30 plus Dreval's shift of 4. The update of
        // row 17 came before it.
        EXPECT_EQ(chamadas(j.c.RDprint1)[64], "1 35:34 1001 a 1002");
    }
    {
        JanelaPaginaInteira j(3);
        GravaMomento db;
        db.r = &j.c.RDprint1;
        setPrintDatabase(&db);
        ImprimeGuiaTransitoMarvost(j.variavel);
        // One entry in spite of three rows; the four calls before it are the page set-up
        // properties.
        EXPECT_EQ(db.chamadasAntes, QList<int>({4})); // after the page set-up, before the first item
    }
}

// --- Observation and the closing of the body -------------------------------------

TEST(PaginaInteiraObservacao, ThirtyOneItemsSpreadTheRebuiltObservationOverAThirdPage)
{
    // 200 characters take two lines, so of the 17 body lines page 1 gives 15 to items.
    const QString obs = QString(120, 'A') + QString(80, 'B');
    JanelaPaginaInteira j(31, obs);
    j.amb.db.comestivel = {{0}};
    ImprimeGuiaTransitoQuenar(j.variavel); // non-edible: lines 17 to 33
    ASSERT_EQ(j.c.RDprint1.pageNumber(), 3);
    // Keeps one page's calls at column 8, the body, and column 30, the first cell of the data
    // block. The blank after the column stops 8 from matching 80.
    auto pagina = [&](int p) {
        QStringList l;
        for (const QString& s : chamadas(j.c.RDprint1))
            if (s.startsWith(QString::number(p) + " ") && (s.contains(":8 ") || s.contains(":30 ")))
                l << s;
        return l;
    };
    QStringList p1, p2, p3;
    for (int i = 1; i <= 15; ++i)
        p1 << QString("1 %1:8 PRODUTO %2").arg(16 + i).arg(i, 2, 10, QChar('0'));
    p1 << "1 32:8 " + QString(120, 'A') << "1 33:8 " + QString(80, 'B') << "1 35:30 1001 a 1002";
    for (int i = 16; i <= 31; ++i)
        p2 << QString("2 %1:8 PRODUTO %2").arg(i + 1).arg(i);
    p2 << "2 33:8 " + QString(120, 'A') << "2 35:30 1001 a 1002";
    for (int linha = 17; linha <= 31; ++linha)
        p3 << QString("3 %1:8 ").arg(linha) + QString(120, 'x');
    p3 << "3 32:8 " + QString(80, 'B') << "3 33:8 " << "3 35:30 1001 a 1002";
    EXPECT_EQ(pagina(1), p1);
    EXPECT_EQ(pagina(2), p2);
    EXPECT_EQ(pagina(3), p3);
    // Rows 16 to 31 only: the totals start again on each page.
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 35, 80), pesoTotal(16));
    // A page with no items still prints its totals, as padded zeros with three and two decimals.
    EXPECT_EQ(textoEm(j.c.RDprint1, 3, 35, 80), "          0,000");
    EXPECT_EQ(textoEm(j.c.RDprint1, 3, 35, 103), "      0,00");
}

TEST(PaginaInteiraObservacao, ALaterRowsObservationWithNoneOnTheFirstEndsOnTheLastPage)
{
    JanelaPaginaInteira j(3);
    QList<Linha> linhas = linhasPaginaInteira(3);
    // Only the last row has an observation. Nothing was reserved for it from the first row, yet it
    // has to appear on the last body line.
    linhas[2]["OBSERVACAO_CERTIFICADO"] = "MANTER RESFRIADO";
    carrega(j.c.Q_RelatorioFrig, linhas);
    j.amb.db.comestivel = {{0}};
    ImprimeGuiaTransitoQuenar(j.variavel);
    EXPECT_EQ(j.c.RDprint1.pageNumber(), 1);
    LogEsperado e;
    for (int i = 1; i <= 3; ++i)
        e.em(16 + i, 8, QString("PRODUTO %1").arg(i, 2, 10, QChar('0')))
            .em(16 + i, 80, "      1.000,000")
            .em(16 + i, 103, "     10,00")
            .em(16 + i, 122, "CX");
    for (int linha = 20; linha <= 32; ++linha)
        e.em(linha, 8, QString(120, 'x'));
    e.em(33, 8, "MANTER RESFRIADO");
    QStringList reais = chamadas(j.c.RDprint1);
    // Only the body is compared text by text; for the data block the number of calls is enough
    // here.
    reais = reais.mid(0, e.l.size());
    EXPECT_EQ(reais, e.l);
    EXPECT_EQ(chamadas(j.c.RDprint1).size(), e.l.size() + 20); // and the data block
}

TEST(PaginaInteiraObservacao, AnObservationLongerThanEightLinesIsCutAndSaidSo)
{
    struct Caso {
        void (*rotina)(VariavelContexto);
        int largura, primeiraLinha, ultimaLinha, coluna;
    } casos[] = {
        {ImprimeCertificadoSanitarioQuenar, 120, 26, 33, 8}, // edible: body 16 to 33
        {ImprimeGuiaTransitoMarvost, 131, 23, 30, 1},        // body 17 to 30, columns shifted by -7
    };
    for (const Caso& k : casos) {
        avisos().clear();
        // The handler holds for the whole process, so the previous one is put back right after the
        // routine, before the checks.
        const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
        QString obs;
        // A different digit for each line: 0 to 7 must appear, while 8 and 9 are the part cut off.
        for (int i = 0; i < 10; ++i)
            obs += QString(k.largura, QChar('0' + i)); // ten lines' worth
        JanelaPaginaInteira j(3, obs);
        k.rotina(j.variavel);
        qInstallMessageHandler(anterior);
        EXPECT_EQ(j.c.RDprint1.pageNumber(), 1);
        for (int linha = k.primeiraLinha, i = 0; linha <= k.ultimaLinha; ++linha, ++i)
            EXPECT_EQ(textoEm(j.c.RDprint1, 1, linha, k.coluna), QString(k.largura, QChar('0' + i)));
        // Filler directly above the first slice shows that no ninth line was taken.
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, k.primeiraLinha - 1, k.coluna), QString(k.largura, 'x'));
        // Set up from the first row and rebuilt from the last, the same text is one cut.
        ASSERT_EQ(avisos().size(), 1) << avisos().join('\n').toStdString();
        // The figures are in characters: 960 of 1200 at width 120, and 1048 of 1310 at width 131.
        EXPECT_TRUE(avisos()[0].contains(QString("observação cortada em %1 de %2 caracteres")
                                             .arg(8 * k.largura)
                                             .arg(10 * k.largura)))
            << avisos()[0].toStdString();
    }
}

TEST(PaginaInteiraObservacao, ALongerLastRowObservationTakesTheLinesItNeedsAtTheFootOfTheBody)
{
    JanelaPaginaInteira j(3);
    QList<Linha> linhas = linhasPaginaInteira(3);
    linhas[0]["OBSERVACAO_CERTIFICADO"] = "CURTA";
    // 300 characters in slices of 120, 120 and 60, three lines where the first row had asked for
    // one.
    linhas[2]["OBSERVACAO_CERTIFICADO"] = QString(120, 'A') + QString(120, 'B') + QString(60, 'C');
    carrega(j.c.Q_RelatorioFrig, linhas);
    j.amb.db.comestivel = {{0}};
    ImprimeGuiaTransitoQuenar(j.variavel); // body 17 to 33; the first row reserved one line
    ASSERT_EQ(j.c.RDprint1.pageNumber(), 1);
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 20, 8), QString(120, 'x'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 30, 8), QString(120, 'x'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 31, 8), QString(120, 'A'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 32, 8), QString(120, 'B'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 33, 8), QString(60, 'C'));
}

TEST(PaginaInteiraObservacao, TwoDifferentCutsAreTwoWarnings)
{
    avisos().clear();
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    JanelaPaginaInteira j(3);
    QList<Linha> linhas = linhasPaginaInteira(3);
    // Both texts exceed the limit of 8 * 120 = 960 characters. They differ, so the second cut is
    // not taken for a repeat of the first.
    linhas[0]["OBSERVACAO_CERTIFICADO"] = QString(1000, 'P');
    linhas[2]["OBSERVACAO_CERTIFICADO"] = QString(1100, 'U');
    carrega(j.c.Q_RelatorioFrig, linhas);
    ImprimeGuiaTransitoQuenar(j.variavel);
    qInstallMessageHandler(anterior);
    ASSERT_EQ(avisos().size(), 2) << avisos().join('\n').toStdString();
    // The first row's text is cut when the print is set up, the last row's when the observation is
    // rebuilt, hence this order.
    EXPECT_TRUE(avisos()[0].contains("observação cortada em 960 de 1000 caracteres"));
    EXPECT_TRUE(avisos()[1].contains("observação cortada em 960 de 1100 caracteres"));
}

TEST(PaginaInteiraObservacao, ExactlyTheItemsBeforeTheObservationPrintItOnce)
{
    // Quenar guide, edible: lines 17 to 34, one line for the observation.
    JanelaPaginaInteira j(17, QString(100, 'O'));
    ImprimeGuiaTransitoQuenar(j.variavel);
    ASSERT_EQ(j.c.RDprint1.pageNumber(), 1);
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 33, 8), "PRODUTO 17");
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 34, 8), QString(100, 'O'));
    // Counted over the whole log, so a second copy on any line would show. Each comparison adds 0
    // or 1.
    int observacoes = 0, enchimento = 0;
    for (const QString& s : chamadas(j.c.RDprint1)) {
        observacoes += s.endsWith(QString(100, 'O'));
        enchimento += s.endsWith(QString(120, 'x'));
    }
    EXPECT_EQ(observacoes, 1);
    EXPECT_EQ(enchimento, 0);
    // One item fewer: a filler line above the observation.
    JanelaPaginaInteira k(16, QString(100, 'O'));
    ImprimeGuiaTransitoQuenar(k.variavel);
    EXPECT_EQ(textoEm(k.c.RDprint1, 1, 33, 8), QString(120, 'x'));
    EXPECT_EQ(textoEm(k.c.RDprint1, 1, 34, 8), QString(100, 'O'));
}

TEST(PaginaInteiraObservacao, MemoJoinsTrimmedInTheTemplateAndUntrimmedInDrevalAndBelquis)
{
    // One memo and one row's text, joined in two ways: the template leaves a single blank between
    // them, while Dreval and Belquis leave three.
    struct Caso {
        void (*rotina)(VariavelContexto);
        int linha, coluna;
        QString impresso;
    } casos[] = {
        {ImprimeGuiaTransitoQuenar, 34, 8, "abc def"},
        {ImprimeCertificadoSanitarioDreval, 33, 12, "abc   def"},
        {ImprimeCertificadoSanitarioBelquis, 35, 8, "abc   def"},
    };
    for (const Caso& k : casos) {
        JanelaPaginaInteira j(1, "def");
        // The memo ends in a line break, which must not reach the printer in either way of
        // joining.
        j.c.Memo1.setText("abc\r\n");
        k.rotina(j.variavel);
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, k.linha, k.coluna), k.impresso);
    }
}

TEST(PaginaInteiraObservacao, AnEmptyReportPrintsFillerLinesTheObservationAndOneDataBlock)
{
    JanelaPaginaInteira j(0);
    j.c.Memo1.setText("SEM ITENS");
    ImprimeCertificadoSanitarioQuenar(j.variavel);
    // No row means no lot update, even though this certificate updates for each row.
    ASSERT_EQ(j.amb.db.steps.size(), 1); // the probe only
    // The order number is bound as 0 when there is no row to read it from.
    EXPECT_EQ(j.amb.db.steps[0].binds[0].second.toInt(), 0);
    EXPECT_EQ(j.c.RDprint1.pageNumber(), 1);
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 16, 8), QString(120, 'x'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 32, 8), QString(120, 'x'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 33, 8), "SEM ITENS");
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 35, 80), "          0,000");
    EXPECT_FALSE(j.c.DiversosVerificado); // the row hook never ran
}

// --- Data block -------------------------------------------------------------------

TEST(PaginaInteiraBlocoDados, SourcesAndOverridesOfTheGuidesBlock)
{
    // Quenar guide, non-edible footer (lines 35 to 50), one row.
    struct Caso {
        // Each case changes the window with prepara and lists cells as line, column and text.
        // Cells not listed are not checked, and semOrigem empties the origin establishment in the
        // row.
        const char* nome;
        void (*prepara)(TF_CertificadoInspecao&);
        QList<std::tuple<int, int, QString>> esperados;
        bool semOrigem = false;
    } casos[] = {
        {"transfer split, even empty",
         [](TF_CertificadoInspecao& c) {
             // With this box checked the block takes the split's own edits. Those left untouched
             // must print as empty text and not fall back to the rows, while consignee and vehicle
             // stay as they were.
             c.CheckBox2.Checked = true;
             c.edtPontoEmbarque.Text = "PONTO T";
             c.edtMarca.Text = "MARCA T";
         },
         {{37, 37, "PONTO T"}, {37, 107, ""}, {39, 37, "MARCA T"}, {42, 49, ""}, {42, 107, ""},
          {39, 107, "CLIENTE A"}, {44, 36, "ROD: ABC1D23/XYZ9K87"}}},
        {"blank consignee edit prints its blanks",
         [](TF_CertificadoInspecao& c) { c.edit_consignatario.Text = "   "; }, {{39, 107, "   "}}},
        {"DIVERSOS unless the edit says otherwise",
         [](TF_CertificadoInspecao& c) {
             // Both flags are set, as the window stands once the row hook has run. The consignee
             // then reads DIVERSOS, but the destination edit still goes first.
             c.Diversos = c.DiversosVerificado = true;
             c.edit_destino.Text = "DESTINO EDIT";
         },
         {{39, 107, "DIVERSOS"}, {44, 107, "DESTINO EDIT"}}},
        {"no origin establishment, blank SIF edit", [](TF_CertificadoInspecao& c) { c.EdtSIF.Text = "  "; },
         {{42, 49, "SIF - 1234"}}, true},
        {"no origin establishment, SIF edit", [](TF_CertificadoInspecao& c) { c.EdtSIF.Text = "4321"; },
         {{42, 49, "SIF - 4321"}}, true},
        {"degrees zero, seal time zero, no copies, invoice edit",
         [](TF_CertificadoInspecao& c) {
             // Only the exact text 0 leaves the cell out; 00 and a 0 after a blank are printed, as
             // the next two cases show.
             c.edGrau1.Text = "0";
             c.AdrockDateTimeEdit3.Time = 0;
             c.edVias.setValue(0);
             c.edit_notas.Text = "777";
         },
         {{35, 30, "777"}, {35, 122, "<none>"}, {46, 49, "<none>"}, {48, 104, "<none>"}}},
        {"degrees 00 and blank-zero print", [](TF_CertificadoInspecao& c) { c.edGrau1.Text = "00"; },
         {{35, 122, "00 GRAUS"}}},
        {"degrees with a blank", [](TF_CertificadoInspecao& c) { c.edGrau1.Text = " 0"; }, {{35, 122, " 0 GRAUS"}}},
        {"operator's date and overrides of the set-up",
         [](TF_CertificadoInspecao& c) {
             // The date typed by the operator replaces today's, with the day padded to two digits.
             c.edit_data_emissao.Date = tarok::frame::EncodeDate(2025, 12, 1);
             // The sender keeps its outer blanks. A shipper of blanks only counts as empty and
             // gives way to the starting value, whereas the consignee edit prints its blanks.
             c.edit_remetente.Text = " REM ";
             c.edit_embarcador.Text = "   ";
         },
         {{37, 107, " REM "}, {42, 107, "FRIG EMB"}, {50, 101, "01"}, {50, 115, "Dezembro"}, {50, 150, "2025"}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new window for each case, so that no edit of one case reaches the next.
        JanelaPaginaInteira j(1);
        j.amb.db.comestivel = {{0}};
        if (k.semOrigem) {
            QList<Linha> l = linhasPaginaInteira(1);
            l[0]["ESTABELECIMENTO_ORIGEM"] = QVariant();
            carrega(j.c.Q_RelatorioFrig, l);
        }
        // Runs after the rows are loaded and before the routine, which reads the window while it
        // prints.
        k.prepara(j.c);
        ImprimeGuiaTransitoQuenar(j.variavel);
        for (const auto& [linha, coluna, texto] : k.esperados)
            EXPECT_EQ(textoEm(j.c.RDprint1, 1, linha, coluna), texto) << linha << ":" << coluna;
    }
}

TEST(PaginaInteiraBlocoDados, SifEditStandsForAMissingOriginExceptInBelquis)
{
    for (bool belquis : {false, true}) {
        JanelaPaginaInteira j(1);
        QList<Linha> l = linhasPaginaInteira(1);
        // Null in the only row, so the cell has to be filled from somewhere else.
        l[0]["ESTABELECIMENTO_ORIGEM"] = QVariant();
        carrega(j.c.Q_RelatorioFrig, l);
        j.c.EdtSIF.Text = " 777";
        if (belquis) {
            ImprimeCertificadoSanitarioBelquis(j.variavel);
            // The edit is ignored here: this is the same text that a blank edit gives in the
            // guide's cases above.
            EXPECT_EQ(textoEm(j.c.RDprint1, 1, 43, 49), "SIF - 1234");
        } else {
            ImprimeCertificadoSanitarioQuenar(j.variavel);
            // The edit's leading blank is kept, so two blanks follow the hyphen.
            EXPECT_EQ(textoEm(j.c.RDprint1, 1, 41, 49), "SIF - " + QString(" 777"));
        }
    }
}

TEST(PaginaInteiraBlocoDados, DrevalShipperFollowsTheFirstRowsCompanyInTheNonEdibleGeometry)
{
    // Only in the non-edible geometry do companies 2 and 6 print a fixed firm, and the split's
    // edit still goes before it. Company 3 and the edible geometry use the shipper edit. A client
    // text for the company replaces the fixed firm.
    struct Caso {
        int empresa;
        bool comestivel, desdobra;
        QByteArray textosCliente;
        QString embarcador;
    } casos[] = {
        {2, false, false, "", "FRIGORIFICO TESSARO S/A"},
        {6, false, false, "", "IND. COM. ALIM. NOVA FENVARO LTDA"},
        {2, false, true, "", "EMB T"},
        {2, true, false, "", "EMB EDIT"},
        {3, false, false, "", "EMB EDIT"},
        {2, false, false, "TextoFirmaEmbarcadorEmpresa2=OUTRA FIRMA\n", "OUTRA FIRMA"},
    };
    for (const Caso& k : casos) {
        JanelaPaginaInteira j(2);
        QList<Linha> l = linhasPaginaInteira(2);
        // The first row carries the company under test. The second row has company 2 throughout,
        // so reading the last row would give the wrong firm for 6 and 3.
        l[0]["CODIGO_EMPRESA"] = k.empresa;
        l[1]["CODIGO_EMPRESA"] = 2; // a later row has no effect
        carrega(j.c.Q_RelatorioFrig, l);
        j.textosCliente(k.textosCliente);
        j.amb.db.comestivel = {{k.comestivel ? 1 : 0}};
        j.c.edit_embarcador.Text = "EMB EDIT";
        j.c.CheckBox2.Checked = k.desdobra;
        j.c.edtEmbarcador.Text = "EMB T";
        ImprimeCertificadoSanitarioDreval(j.variavel);
        // The line follows the geometry, 41 or 40; the column is the table's 106 plus the shift of
        // 4.
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, k.comestivel ? 41 : 40, 110), k.embarcador) << k.empresa;
    }
}

TEST(PaginaInteiraBlocoDados, BelquisPrintsItsFirmAsSender)
{
    for (bool desdobra : {false, true}) {
        JanelaPaginaInteira j(1);
        // Filled in to show that it has no effect: without the split the fixed firm is printed,
        // and with it the split's own sender.
        j.c.edit_remetente.Text = "REM EDIT";
        j.c.CheckBox2.Checked = desdobra;
        j.c.edtRemetente.Text = "REM T";
        ImprimeCertificadoSanitarioBelquis(j.variavel);
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, 40, 106), desdobra ? "REM T" : "FRIGORIFICO BELQUIS LTDA");
    }
    JanelaPaginaInteira j(1);
    // The client's text replaces the built-in firm, and the sender edit is not needed for it.
    j.textosCliente("TextoFirmaRemetente=FIRMA DA PLANTA\n");
    ImprimeCertificadoSanitarioBelquis(j.variavel);
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 40, 106), "FIRMA DA PLANTA");
}

TEST(PaginaInteiraBlocoDados, DateLineByTheCompanysPrintParameter)
{
    // idc is the print parameter given to the window. The day tells which date was used, 20 for
    // the rows' and 07 for today; the year is the same in both, so it only shows where the year
    // was placed.
    struct Caso {
        const char* nome;
        void (*rotina)(VariavelContexto);
        bool comestivel;
        int idc, linhas, pagina, linha, colunaDia, colunaAno;
        QString dia;
    } casos[] = {
        {"Dreval with company data: the rows' date", ImprimeCertificadoSanitarioDreval, true, 1, 1, 1, 49, 96, 146, "20"},
        {"Dreval without: today", ImprimeCertificadoSanitarioDreval, true, 0, 1, 1, 49, 96, 146, "07"},
        {"Marvost either way: the rows' date", ImprimeGuiaTransitoMarvost, true, 0, 1, 1, 49, 73, 123, "20"},
        {"Quenar certificate either way: the rows' date", ImprimeCertificadoSanitarioQuenar, true, 0, 1, 1, 50, 101,
         150, "20"},
        {"Quenar guide, edible, last block with company data: year at 148", ImprimeGuiaTransitoQuenar, true, 1, 19, 2,
         51, 101, 148, "07"},
        {"... but 150 at a page break", ImprimeGuiaTransitoQuenar, true, 1, 19, 1, 51, 101, 150, "07"},
        {"... and 150 in the non-edible geometry", ImprimeGuiaTransitoQuenar, false, 1, 1, 1, 50, 101, 150, "07"},
        {"Velmar guide likewise", ImprimeGuiaTransitoQuenarVelmar, true, 1, 1, 1, 50, 101, 148, "07"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // 19 rows overflow the 18 body lines of the edible Quenar guide, so page 1 shows the block
        // at a break and page 2 the closing one.
        JanelaPaginaInteira j(k.linhas, {}, k.idc);
        j.amb.db.comestivel = {{k.comestivel ? 1 : 0}};
        k.rotina(j.variavel);
        EXPECT_EQ(textoEm(j.c.RDprint1, k.pagina, k.linha, k.colunaDia), k.dia);
        // The neighbouring column would give the not-printed mark, so this tells 148 from 150.
        EXPECT_EQ(textoEm(j.c.RDprint1, k.pagina, k.linha, k.colunaAno), "2026");
    }
}

TEST(PaginaInteiraBlocoDados, NuviscaCutsTheConsigneeAndMarksAMissingSealTime)
{
    // Longer than 36 characters, the length at which the consignee is cut, whether it comes from
    // the row or from the edit.
    const QString longo = "CONSIGNATARIO COM UM NOME BEM MAIS LONGO QUE TRINTA E SEIS";
    struct Caso {
        const char* nome;
        bool edit, diversos;
        int coluna;
        QString impresso;
    } casos[] = {
        {"start value, closing block of the edible geometry", false, false, 112, longo.left(36)},
        {"edit text", true, false, 112, longo.left(36)},
        {"DIVERSOS whole", false, true, 112, "DIVERSOS"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        JanelaPaginaInteira j(1);
        QList<Linha> l = linhasPaginaInteira(1);
        l[0]["CONSIGNATARIO"] = longo;
        carrega(j.c.Q_RelatorioFrig, l);
        if (k.edit)
            j.c.edit_consignatario.Text = longo;
        // Both flags get the same value, so with false the row hook is still free to run and
        // decide.
        j.c.Diversos = j.c.DiversosVerificado = k.diversos;
        j.c.AdrockDateTimeEdit3.Time = 0;
        ImprimeCertificadoSanitarioQuenarNuvisca(j.variavel);
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, 42, k.coluna), k.impresso);
        // This certificate fills the cell of a missing seal time with a mark instead of leaving it
        // out.
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, 48, 49), "XXXXXX");
        // Two digits of the year here; the other layouts print four.
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, 53, 150), "26");
    }
}

TEST(PaginaInteiraBlocoDados, RowHookDecidesDiversosBeforeTheBlockPrintsIt)
{
    JanelaPaginaInteira j(2);
    QList<Linha> l = linhasPaginaInteira(2);
    // The second row differs from the first in consignee and destination, which is what makes the
    // print DIVERSOS.
    l[1]["CONSIGNATARIO"] = "CLIENTE B";
    l[1]["DESTINO"] = "CIDADE B - PR";
    carrega(j.c.Q_RelatorioFrig, l);
    // The window reports two orders; the flags themselves are left for the row hook to set during
    // the print.
    j.c.QuantidadePedidos = 2;
    j.amb.db.comestivel = {{0}};
    ImprimeGuiaTransitoQuenar(j.variavel);
    EXPECT_TRUE(j.c.Diversos);
    // The block is printed after both rows have been read, so the change made on row 2 already
    // shows on the same page.
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 39, 107), "DIVERSOS");
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 44, 107), "DIVERSOS");
    // Nothing else of the window is written.
    EXPECT_EQ(j.c.TotalPeso, 0.0);
    EXPECT_EQ(j.c.ConsignatarioPrimeiroItem, "");
}

TEST(PaginaInteiraObservacao, TheObservationsLengthGivesTheLinesItTakesAtTheFootOfTheBody)
{
    // The first line is the last body line minus the lines needed, plus one: 121 characters need
    // two lines, 33 - 2 + 1 = 32, and 960 need eight, giving 26.
    struct Caso {
        void (*rotina)(VariavelContexto);
        int tamanho, primeiraLinha, coluna;
    } casos[] = {
        // Quenar certificate, edible: body 16 to 33, 120 characters a line.
        {ImprimeCertificadoSanitarioQuenar, 1, 33, 8},
        {ImprimeCertificadoSanitarioQuenar, 120, 33, 8},
        {ImprimeCertificadoSanitarioQuenar, 121, 32, 8},
        {ImprimeCertificadoSanitarioQuenar, 960, 26, 8},
        // Marvost: body 17 to 30, 131 characters a line, columns shifted by -7.
        {ImprimeGuiaTransitoMarvost, 131, 30, 1},
        {ImprimeGuiaTransitoMarvost, 132, 29, 1},
        {ImprimeGuiaTransitoMarvost, 1048, 23, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tamanho);
        QString obs;
        // Neither 120 nor 131 is a multiple of 26, so the slices begin with different letters and
        // a swapped or shifted slice is noticed.
        for (int i = 0; i < k.tamanho; ++i)
            obs += QChar('a' + i % 26);
        JanelaPaginaInteira j(1, obs);
        k.rotina(j.variavel);
        ASSERT_EQ(j.c.RDprint1.pageNumber(), 1);
        // Column 1 occurs only for Marvost, 8 - 7, so it also tells the line width and the last
        // body line.
        const int largura = k.coluna == 1 ? 131 : 120;
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, k.primeiraLinha - 1, k.coluna), QString(largura, 'x'));
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, k.primeiraLinha, k.coluna), obs.left(largura));
        const int ultima = k.coluna == 1 ? 30 : 33;
        EXPECT_EQ(textoEm(j.c.RDprint1, 1, ultima, k.coluna), obs.mid((ultima - k.primeiraLinha) * largura, largura));
    }
}

TEST(PaginaInteiraObservacao, TwentyItemsCarryTheObservationOnTheFirstAndTheLastPage)
{
    // Quenar certificate, edible geometry (16, 18), a 200-character observation.
    const QString obs = QString(120, 'M') + QString(80, 'N');
    // Two of the 18 body lines go to the observation, so 16 rows fit on page 1 and four remain for
    // page 2.
    JanelaPaginaInteira j(20, obs);
    ImprimeCertificadoSanitarioQuenar(j.variavel);
    ASSERT_EQ(j.c.RDprint1.pageNumber(), 2);
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 31, 8), "PRODUTO 16");
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 32, 8), QString(120, 'M'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 33, 8), QString(80, 'N'));
    // The weight covers this page's 16 rows, although the row number in the same block is already
    // that of row 17.
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 35, 80), pesoTotal(16));
    EXPECT_EQ(textoEm(j.c.RDprint1, 1, 45, 106), "L-17"); // the row that opens page 2
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 16, 8), "PRODUTO 17");
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 19, 8), "PRODUTO 20");
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 20, 8), QString(120, 'x'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 31, 8), QString(120, 'x'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 32, 8), QString(120, 'M'));
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 33, 8), QString(80, 'N'));
    // Only the four rows of this page, not the 20 of the whole print.
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 35, 80), pesoTotal(4));
    EXPECT_EQ(textoEm(j.c.RDprint1, 2, 45, 106), "L-20");
}
