/*
 * Drives the printing steps that work on a TF_CertificadoInspecao window: the Diversos decision,
 * the SQL they run, the item body with its page breaks, and the texts read from a deployment file.
 * A test fills the window and the answers in amb.db, calls a function, then reads back the window,
 * the recorded steps with their binds, or the texts on the report's pages. Recorded steps pile up,
 * so loops clear them before each call, and RDprint1 is opened before anything is printed to it.
 * The file tests pass their path through an environment variable and unset it at the end.
 */
#include "platform/ui/Abort.h"
#include "printing/MecanicaImpressao.h"
#include "printing/TextosCliente.h"
#include <QFile>
#include <QTemporaryDir>
#include "tests/support/PrintFixture.h"
#include <gtest/gtest.h>
#include <limits>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {
// Lets the table below spell a carriage return as '|' and a line feed as '~', so neither can stand
// for itself there.
QString cr_lf(const char* s)
{
    return QString::fromLatin1(s).replace('|', QChar(13)).replace('~', QChar(10));
}
} // namespace

TEST(RetiraQuebrasLinha, ReplacesBreaksWithinTheTrimmedLength)
{
    TF_CertificadoInspecao c;
    // The length is that of the trimmed text but is counted from the start of the untrimmed one,
    // so leading blanks push breaks out of reach. "  a|bcdef" trims to 7 characters and its break,
    // the fourth, is replaced; "  a|~" trims to 1 and keeps both breaks.
    const struct { QString in; QString out; } cases[] = {
        {cr_lf("a|~b"), "a  b"},
        {cr_lf("  a|b~"), QString("  a") + QChar(13) + "b" + QChar(10)}, // n = 3: only "  a" is examined
        {cr_lf("  a|bcdef"), "  a bcdef"},
        {cr_lf("  a|~"), QString("  a") + QChar(13) + QChar(10)},
        {"", ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(RetiraQuebrasLinha(c, k.in), k.out) << k.in.toStdString();
}

// The first fields set up the window before the call; consignatarioInicial, destinoInicial and
// diversos are the values expected after it. nome becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct DiversosCase {
    const char* nome;
    const char* configuracao;
    int pedidos;
    bool verificadoAntes;
    bool diversosAntes;
    QList<Linha> linhas; // the hook runs with the query on the second row (or the only one)
    const char* consignatarioInicial;
    const char* destinoInicial;
    bool diversos;
};

class AtualizaConsignatarioDestinoTest : public ::testing::TestWithParam<DiversosCase> {};

TEST_P(AtualizaConsignatarioDestinoTest, DecidesDiversosOncePerPrint)
{
    const DiversosCase& k = GetParam();
    AmbienteImpressao amb;
    amb.db.calculoFaturamento = QString::fromLatin1(k.configuracao);
    TF_CertificadoInspecao c;
    carrega(c.Q_RelatorioFrig, k.linhas);
    if (k.linhas.size() > 1)
        c.Q_RelatorioFrig.Next();
    c.QuantidadePedidos = k.pedidos;
    c.DiversosVerificado = k.verificadoAntes;
    c.Diversos = k.diversosAntes;
    // The host's pair and the first item's pair differ so that the result tells which one served
    // as reference. Under METODO_C the first item's values replace the host's in the two Inicial
    // fields; otherwise the host's stay.
    c.ConsignatarioInicial = "HOST C";
    c.DestinoInicial = "HOST D";
    c.ConsignatarioPrimeiroItem = "CLIENTE A";
    c.DestinoPrimeiroItem = "CIDADE A";

    AtualizaConsignatarioDestino(c);

    EXPECT_EQ(amb.db.configuracaoLidas, 1);
    EXPECT_EQ(c.ConsignatarioInicial, k.consignatarioInicial);
    EXPECT_EQ(c.DestinoInicial, k.destinoInicial);
    const Linha& atual = k.linhas.size() > 1 ? k.linhas[1] : k.linhas[0];
    EXPECT_EQ(c.ConsignatarioAtual, atual["CONSIGNATARIO"].toString());
    EXPECT_EQ(c.DestinoAtual, atual["DESTINO"].toString());
    EXPECT_EQ(c.Diversos, k.diversos);
    EXPECT_TRUE(c.DiversosVerificado);
}

// linhaA must match the first item's values set in the test body. The others vary from it in both
// fields, in the consignee alone, and in letter case alone.
static const Linha linhaA{{"CONSIGNATARIO", "CLIENTE A"}, {"DESTINO", "CIDADE A"}};
static const Linha linhaB{{"CONSIGNATARIO", "CLIENTE B"}, {"DESTINO", "CIDADE B"}};
static const Linha linhaBmesmoDestino{{"CONSIGNATARIO", "CLIENTE B"}, {"DESTINO", "CIDADE A"}};
static const Linha linhaCaixa{{"CONSIGNATARIO", "cliente a"}, {"DESTINO", "cidade a"}};

// Diversos turns true when the current row differs from the reference and there is more than one
// order; another consignee with the same destination is not enough. otherMethodHostValues has two
// equal rows and is still true, because CLIENTE A is compared with HOST C. alreadyVerifiedKeeps
// also has equal rows, but an earlier decision is not taken again.
INSTANTIATE_TEST_SUITE_P(
    Casos, AtualizaConsignatarioDestinoTest,
    ::testing::Values(
        DiversosCase{"metodoCDiffers", "METODO_C", 2, false, false, {linhaA, linhaB}, "CLIENTE A", "CIDADE A", true},
        DiversosCase{"sameDestination", "METODO_C", 2, false, false, {linhaA, linhaBmesmoDestino}, "CLIENTE A",
                     "CIDADE A", false},
        DiversosCase{"oneOrder", "METODO_C", 1, false, false, {linhaA, linhaB}, "CLIENTE A", "CIDADE A", false},
        DiversosCase{"caseSensitive", "METODO_C", 2, false, false, {linhaA, linhaCaixa}, "CLIENTE A", "CIDADE A",
                     true},
        // Without METODO_C the host's reference values are compared.
        DiversosCase{"otherMethodHostValues", "METODO_A", 2, false, false, {linhaA, linhaA}, "HOST C", "HOST D", true},
        DiversosCase{"onlyRow", "METODO_C", 2, false, false, {linhaA}, "CLIENTE A", "CIDADE A", false},
        DiversosCase{"alreadyVerifiedKeeps", "METODO_C", 2, true, true, {linhaA, linhaA}, "CLIENTE A", "CIDADE A",
                     true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(VerificaComestivel, CompactFormTextAndOutcome)
{
    AmbienteImpressao amb;
    // Compared character for character, so the blank before the first line break counts. The
    // caller's tag goes in unchanged right after SELECT.
    const QString sql = "SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL \n"
                        "  FROM TAROK_MAT.NOTA_SAIDA         NOTA,\n"
                        "       TAROK_VEN.ITEM_SAIDA_PRODUTO ITEM,\n"
                        "       TAROK_VEN.PRODUTO            PROD\n"
                        " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
                        "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO\n"
                        "   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE=0)";
    // The first row alone decides: 0 then 1 is not edible, 1 then 0 is.
    const struct { std::vector<std::vector<QVariant>> rows; bool edible; } cases[] = {
        {{{1}}, true}, {{{0}}, false}, {{{0}, {1}}, false}, {{{1}, {0}}, true}};
    for (const auto& k : cases) {
        amb.db.steps.clear();
        amb.db.comestivel = k.rows;
        EXPECT_EQ(VerificaComestivel("/*PRG#8641*/"), k.edible);
        ASSERT_EQ(amb.db.steps.size(), 1);
        EXPECT_EQ(amb.db.steps[0].sql.join('\n'), sql);
        EXPECT_TRUE(amb.db.steps[0].binds.isEmpty());
    }
    EXPECT_TRUE(amb.mensagens.isEmpty());

    // No rows is not the same as not edible: the user gets a message and the call leaves by
    // EAbort, so the caller receives no answer to act on.
    amb.db.comestivel = {};
    EXPECT_THROW(VerificaComestivel("/*PRG#8637*/"), tarok::ui::EAbort);
    EXPECT_EQ(amb.mensagens, QStringList("Não há produtos para imprimir!"));
}

TEST(VerificaComestivel, FullPageFormBindsTheFirstRowsOrder)
{
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    carrega(c.Q_RelatorioFrig, {{{"SEQUENCIAL_PEDIDO", 501}}, {{"SEQUENCIAL_PEDIDO", 502}}});
    // A value of 2 is not edible either, so the check is for exactly 1 and not for any nonzero
    // value.
    amb.db.comestivel = {{2}};
    EXPECT_FALSE(VerificaComestivelPedido(c, "/*PRG# 8273*/"));
    ASSERT_EQ(amb.db.steps.size(), 1);
    EXPECT_EQ(amb.db.steps[0].sql.first(), "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ");
    EXPECT_EQ(amb.db.steps[0].sql.last(), "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO");
    ASSERT_EQ(amb.db.steps[0].binds.size(), 1);
    EXPECT_EQ(amb.db.steps[0].binds[0].first, "SEQUENCIAL_PEDIDO");
    EXPECT_EQ(amb.db.steps[0].binds[0].second, QVariant(qint64(501)));
}

TEST(AtualizaDocumentoLote, CompactBlockAndDocumentType)
{
    AmbienteImpressao amb;
    const QStringList bloco = {
        "BEGIN",
        "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA",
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
        "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from tarok.clausula_in where chave = 0))",
        " LOOP",
        "   UPDATE TAROK_PCP.LOTE_ENTRADA",
        "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
        "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
        "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
        " END LOOP;",
        "END;",
    };
    // Item 0 alone gives "G"; any other index here, -1 for no selection included, gives "C".
    const struct { int item; const char* tipo; } cases[] = {{0, "G"}, {1, "C"}, {2, "C"}, {-1, "C"}};
    for (const auto& k : cases) {
        amb.db.steps.clear();
        TF_CertificadoInspecao c;
        c.AdrockRadioGroup1.ItemIndex = k.item;
        c.NumeroDocumento = 7781;
        AtualizaDocumentoLote(c);
        ASSERT_EQ(amb.db.steps.size(), 1);
        EXPECT_EQ(amb.db.steps[0].sql, bloco);
        ASSERT_EQ(amb.db.steps[0].binds.size(), 2);
        EXPECT_EQ(amb.db.steps[0].binds[0], qMakePair(QString("TIPO_DOCUMENTO"), QVariant(QString(k.tipo))));
        EXPECT_EQ(amb.db.steps[0].binds[1], qMakePair(QString("NUMERO_DOCUMENTO"), QVariant(qint64(7781))));
    }

    amb.db.steps.clear();
    TF_CertificadoInspecao c;
    AtualizaDocumentoLote(c, FormaLote::comTag6111());
    EXPECT_EQ(amb.db.steps[0].sql[1], "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA");
}

TEST(AtualizaDocumentoLote, FullPageFormFiltersTheRowsOrderAndProduct)
{
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    carrega(c.Q_RelatorioFrig, {{{"SEQUENCIAL_PEDIDO", 40}, {"SEQUENCIAL_PRODUTO", 9}}});
    c.NumeroDocumento = 3;
    AtualizaDocumentoLoteItem(c);
    const QStringList& sql = amb.db.steps[0].sql;
    // One line more than the 20 of the compact block: its CLAUSULA_IN filter at index 12 gives way
    // to two filters, and the parenthesis that closes the subquery moves to the second. Their
    // binds come before the document type and number, as in the text.
    ASSERT_EQ(sql.size(), 21);
    EXPECT_EQ(sql[12], "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    EXPECT_EQ(sql[13], "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)");
    const auto& b = amb.db.steps[0].binds;
    ASSERT_EQ(b.size(), 4);
    EXPECT_EQ(b[0], qMakePair(QString("SEQUENCIAL_PEDIDO"), QVariant(qint64(40))));
    EXPECT_EQ(b[1], qMakePair(QString("SEQUENCIAL_PRODUTO"), QVariant(qint64(9))));
    EXPECT_EQ(b[2].second, QVariant(QString("C")));
}

TEST(ObservacaoFontesJuntas, SlicesPaddedWithStars)
{
    AmbienteImpressao amb;
    // "OBS: " + 5 characters is exactly W = 10: one slice, no star; one more gives a second slice.
    const struct { const char* geral; const char* memo; QStringList fatias; } cases[] = {
        {"ABC", "  DE ", {"OBS: ABCDE"}},
        {"ABC", "DEF", {"OBS: ABCDE", "F*********"}},
        {"", "   ", {}},
    };
    for (const auto& k : cases) {
        TF_CertificadoInspecao c;
        c.edObsGeral.Text = k.geral;
        c.Memo1.setText(k.memo);
        c.RDprint1.Abrir();
        ImpressaoItens itens(c, c.RDprint1, {5, 10, 1, 1, 1, 9, 1});
        itens.observacaoFontesJuntas(10, 3, 16);
        QStringList got;
        for (const auto& t : c.RDprint1.pages()[0].texts)
            got << t.text;
        EXPECT_EQ(got, k.fatias);
        EXPECT_EQ(itens.linhaAtual, 5 + k.fatias.size());
    }
}

TEST(ImprimeListaSIF, ShiftsByFiveAndPutsTheOffsetBack)
{
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    c.DeslocamentoColuna = 2;
    int reaberto = 0;
    c.Q_SIF.source = [&](HostQuery& q) {
        ++reaberto;
        q.setRows({"SIF"}, {{QVariant(1234.0)}, {QVariant(55.0)}, {QVariant(7.0)}});
    };
    c.RDprint1.Abrir();
    // Column 52 plus the offset 2 gives 54, and each further number lies five columns on, at 59
    // and 64. The offset has to read 2 again afterwards, or whatever is printed next with it would
    // be shifted too.
    EXPECT_TRUE(ImprimeListaSIF(c, c.RDprint1, 26, 52, ",", 64));
    EXPECT_EQ(reaberto, 1);
    EXPECT_EQ(c.DeslocamentoColuna, 2);
    const auto& texts = c.RDprint1.pages()[0].texts;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].column, 54);
    EXPECT_EQ(texts[0].text, ",1234");
    EXPECT_EQ(texts[1].column, 59);
    EXPECT_EQ(texts[2].column, 64);
    EXPECT_EQ(texts[2].text, ",7");
}

TEST(ImprimeListaSIF, AHugeShiftIsAColumnTheReportRefusesNotAnOverflow)
{
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    // Adding column 52 to this offset exceeds the int range, and signed overflow is undefined
    // behaviour. ColunaDeslocada stops at the limits instead, which yields a column the report can
    // refuse.
    c.DeslocamentoColuna = std::numeric_limits<int>::max() - 3;
    c.Q_SIF.source = [&](HostQuery& q) { q.setRows({"SIF"}, {{QVariant(1234.0)}, {QVariant(55.0)}}); };
    int refused = 0;
    c.RDprint1.OnErro = [&](tarok::dotmatrix::TRDprint&, const QString&) { ++refused; };
    c.RDprint1.Abrir();
    ImprimeListaSIF(c, c.RDprint1, 26, 52, ",", 64);
    EXPECT_EQ(c.DeslocamentoColuna, std::numeric_limits<int>::max() - 3);
    EXPECT_TRUE(c.RDprint1.pages()[0].texts.empty());
    // One refusal for each row: a refused number does not end the list.
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(ColunaDeslocada(10, std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(ColunaDeslocada(-10, std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    EXPECT_EQ(ColunaDeslocada(52, 5), 57);
}

TEST(ImpressaoItens, FillerLinesRunToTheEndOfThePageAndBodyLinesRelabelEachPage)
{
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    c.RDprint1.Abrir();
    ImpressaoItens itens(c, c.RDprint1, {10, 3, 1, 1, 1, 9, 1});
    int rodapes = 0;
    itens.rodape = [&] { ++rodapes; };
    itens.linhaAtual = 11;
    itens.linhasEnchimento(QLatin1Char('*'), 4, 2, 16);
    EXPECT_EQ(itens.linhaAtual, 13);
    EXPECT_EQ(rodapes, 0);

    // Full page: the first body line breaks it and is labelled; so is the first of each new page.
    itens.observacaoLinhasCorpo({"um", "dois", "tres", "quatro"}, 6, 16);
    EXPECT_EQ(rodapes, 2);
    ASSERT_EQ(c.RDprint1.pages().size(), 3u);
    EXPECT_EQ(tarok::dotmatrix::textGrid(c.RDprint1.pages()[0])[11].trimmed(), "****");
    const QStringList p2 = tarok::dotmatrix::textGrid(c.RDprint1.pages()[1]);
    EXPECT_EQ(p2[9].trimmed(), "OBS : um");
    EXPECT_EQ(p2[10].trimmed(), "dois");
    EXPECT_EQ(p2[11].trimmed(), "tres");
    EXPECT_EQ(tarok::dotmatrix::textGrid(c.RDprint1.pages()[2])[9].trimmed(), "OBS : quatro");
}

TEST(ImpressaoItens, ACurrentLinePastTheBodyStillBreaksThePage)
{
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    c.RDprint1.Abrir();
    ImpressaoItens itens(c, c.RDprint1, {10, 3, 1, 1, 1, 9, 1});
    int rodapes = 0;
    itens.rodape = [&] { ++rodapes; };
    itens.linhaAtual = 14; // a two-line item ended one past the body
    EXPECT_TRUE(itens.paginaCheia());
    itens.observacaoLinhasCorpo({"um"}, 6, 16);
    EXPECT_EQ(rodapes, 1);
    EXPECT_EQ(c.RDprint1.pages().size(), 2u);
    EXPECT_EQ(itens.linhaAtual, 11);
}

TEST(ObservacaoFontesJuntas, ASeparatorBetweenTheTrimmedSources)
{
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    c.edObsGeral.Text = " GERAL ";
    c.DBMemo1.setText("DB");
    c.RDprint1.Abrir();
    ImpressaoItens itens(c, c.RDprint1, {5, 10, 1, 1, 1, 9, 1});
    // The label, GERAL, two separators and DB make 5 + 5 + 2 + 2 = 14 characters, so six stars
    // fill the slice to 20.
    itens.observacaoFontesJuntas(20, 3, 64, " ");
    ASSERT_EQ(c.RDprint1.pages()[0].texts.size(), 1u);
    EXPECT_EQ(c.RDprint1.pages()[0].texts[0].text, "OBS: GERAL  DB******"); // the empty memo leaves two blanks
}

TEST(TextosCliente, ReadFromTheDeploymentFileAtEveryPrint)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("textos.ini");
    // The variable names a file that does not exist yet. The first carrega() finds no texts and
    // the second finds those written in between, so nothing may be cached from one call to the
    // next.
    qputenv("TAROK_TEXTOS_CLIENTE", ini.toLocal8Bit());
    EXPECT_TRUE(TextosCliente::carrega().TextoPlantaSorvane.isEmpty()); // nothing built in
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TextosCliente]\nTextoPlantaSorvane=PLANTA X\nTextoFirma=FIRMA Y\n");
    f.close();
    const TextosCliente t = TextosCliente::carrega();
    EXPECT_EQ(t.TextoPlantaSorvane, "PLANTA X");
    EXPECT_EQ(t.TextoFirma, "FIRMA Y");
    qunsetenv("TAROK_TEXTOS_CLIENTE");
}

TEST(TextosCliente, AValueIsTheWholeTextAfterTheFirstEqualsSign)
{
    // As written in the file, after "TextoFirma=", and as the layouts get it.
    const struct {
        // The accented row holds only if the file's bytes are read as UTF-8. A lone quote is no
        // pair and stays, while two quotes are a pair around nothing and give an empty text.
        QByteArray escrito;
        QString lido;
    } casos[] = {
        {"CARNES D'AVILA, FILIAL NORTE", "CARNES D'AVILA, FILIAL NORTE"},
        {"CARNES; FILIAL NORTE", "CARNES; FILIAL NORTE"},
        {"CARNES \"D\" FILIAL", "CARNES \"D\" FILIAL"},
        {"\"  CARNES, FILIAL  \"", "  CARNES, FILIAL  "},     // one enclosing pair of quotes goes
        {"\"\"CARNES\"\"", "\"CARNES\""},                     // only one
        {"\"CARNES\" \"NORTE\"", "CARNES\" \"NORTE"},
        {"CARNES NORTE  \t", "CARNES NORTE"},                 // trailing blanks go
        {"\"CARNES\"   ", "CARNES"},                          // before the quotes are looked at
        {" CARNES", " CARNES"},                               // nothing else changes
        {"A=B=C", "A=B=C"},
        {"#1 \\n %20 ;x", "#1 \\n %20 ;x"},
        {"\"", "\""},
        {"\"\"", ""},
        {"", ""},
        {"FRIGORÍFICO ÇÃO", "FRIGORÍFICO ÇÃO"},
    };
    QTemporaryDir dir;
    const QString ini = dir.filePath("textos.ini");
    qputenv("TAROK_TEXTOS_CLIENTE", ini.toLocal8Bit());
    for (const auto& k : casos) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The lines end in CR LF, and the CR must not become part of the value. The key after it
        // shows that an unclosed quote or a semicolon does not swallow the next line.
        f.write("[TextosCliente]\r\nTextoFirma=" + k.escrito + "\r\nTextoMarcaPlanta=M\r\n");
        f.close();
        EXPECT_EQ(TextosCliente::carrega().TextoFirma, k.lido) << k.escrito.toStdString();
        // The default must not appear even for the empty values, because the key is present.
        EXPECT_EQ(TextosCliente::texto("TextoFirma", "PADRAO"), k.lido) << k.escrito.toStdString();
        EXPECT_EQ(TextosCliente::carrega().TextoMarcaPlanta, "M") << k.escrito.toStdString();
    }
    qunsetenv("TAROK_TEXTOS_CLIENTE");
}

TEST(TextosCliente, OnlyTheSectionsKeysAndTheirFirstValueAMissingOneIsTheLayoutsOwn)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("textos.ini");
    qputenv("TAROK_TEXTOS_CLIENTE", ini.toLocal8Bit());
    EXPECT_EQ(TextosCliente::texto("TextoFirmaRemetente", "PROPRIO"), "PROPRIO"); // no file at all
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each line tries one rule: a byte order mark and a key before any section are passed over,
    // blanks around the section's name and the key do not count, a semicolon starts a comment, the
    // first of two equal keys wins, a line without an equals sign is skipped, and the next section
    // header ends the search.
    f.write("\xEF\xBB\xBF" "TextoFirma=FORA DE SECAO\n"
            "[Outra]\nTextoFirma=OUTRA\n"
            "  [ TextosCliente ]  \n"
            "; TextoMarcaPlanta=COMENTARIO\n"
            "   TextoFirma  =FIRMA\n"
            "TextoFirma=SEGUNDA\n"
            "sem igual\n"
            "PalavraPlanta=\n"
            "[Depois]\nTextoRegistroPlanta=DEPOIS\n");
    f.close();
    const TextosCliente t = TextosCliente::carrega();
    EXPECT_EQ(t.TextoFirma, "FIRMA");
    EXPECT_TRUE(t.TextoMarcaPlanta.isEmpty());
    EXPECT_TRUE(t.TextoRegistroPlanta.isEmpty());
    EXPECT_EQ(TextosCliente::texto("PalavraPlanta", "PROPRIO"), ""); // given, though empty
    EXPECT_EQ(TextosCliente::texto("TextoMarcaPlanta", "PROPRIO"), "PROPRIO");
    EXPECT_EQ(TextosCliente::texto("textofirma", "PROPRIO"), "PROPRIO"); // names as written
    qunsetenv("TAROK_TEXTOS_CLIENTE");
}
