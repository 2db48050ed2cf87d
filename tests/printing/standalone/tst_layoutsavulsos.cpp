// The standalone Kalvor guide and certificate against pages written by hand: items, page
// breaks, the separator, the memo padded with 'X' over the item area, the data blocks.
#include "printing/standalone/LayoutsAvulsos.h"
#include "tests/support/PrintFixture.h"
#include "platform/dotmatrix/PagePicture.h"
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarok::printing;
using namespace tarok::printing::test;

namespace {

// Must not be copied or moved: variavel points to this object's own w, and the error handler
// captures this. The environment is declared before the window, so it is built first and destroyed
// last.
struct JanelaAvulsa {
    AmbienteImpressao amb;
    TF_CertificadoInspecaoAvulsa w;
    TF_CertificadoInspecaoAvulsa* variavel = &w;
    QStringList erros;

    // Rows are alike except for their number, so a page's totals are its item count times 100.5
    // and 2: fifteen items give 1.507,500 and 30,00.
    JanelaAvulsa(int itens, const QString& memo)
    {
        QList<Linha> linhas;
        for (int i = 1; i <= itens; ++i)
            linhas << Linha{{"DESCRICAO", QString("ITEM %1").arg(i, 2, 10, QChar('0'))},
                            {"PESO", 100.5},
                            {"VOLUME", 2.0},
                            {"NATUREZA", "CX"}};
        carrega(w.Q_Certificado_Avulsa, linhas, {"DESCRICAO", "PESO", "VOLUME", "NATUREZA"});
        carrega(w.Q_Empresa, {{{"DESCRICAO_CIDADE", "MARABA - PA"}}});
        w.Edit1.Text = "MARCA K";
        w.Edit2.Text = "CLIENTE K";
        w.Edit3.Text = "PLACA: ABC1D23";
        w.Edit4.Text = "BELEM - PA";
        w.Edit5.Text = "23:59";
        w.Edit6.Text = "L-99";
        w.Edit8.Text = "4455";
        w.Edit12.Text = "MARABA - PA";
        w.Edit13.Text = "FRIGORIFICO KALVOR";
        w.Edit14.Text = "EST 77";
        w.Edit15.Text = "EMBARCADOR K";
        w.Memo1.setText(memo);
        // Set before Abrir, so that an error on opening is collected too.
        w.RDprint1.OnErro = [this](tarok::dotmatrix::TRDprint&, const QString& m) { erros << m; };
        w.RDprint1.Abrir();
    }
};

// Totals as printed text, written by hand so the expectation does not rely on the number
// formatting under test.
struct Totais {
    QString peso;
    QString quantidade;
};

// Pads on the left; texto must not be longer than largura. "1.507,500" in 15 places gets six
// blanks in front.
QString direita(const QString& texto, int largura)
{
    return QString(largura - texto.size(), ' ') + texto;
}

void blocoGuia(PaginaEsperada& p, const Totais& t)
{
    p.em(27, 18, "4455").em(27, 58, "1").em(27, 76, direita(t.peso, 15)).em(27, 96, direita(t.quantidade, 9))
        .em(27, 122, "0 GRAUS").em(29, 28, "MARABA - PA").em(29, 84, "FRIGORIFICO KALVOR")
        .em(31, 28, "CARIMBO OFICIAL").em(31, 84, "MARCA K").em(32, 35, "EST 77").em(32, 86, "EMBARCADOR K")
        .em(34, 33, "PLACA: ABC1D23").em(34, 84, "CLIENTE K").em(35, 35, "BELEM - PA").em(35, 84, "L-99 / EST 77")
        .em(37, 74, "03").em(39, 72, "MARABA - PA").em(39, 98, "07").em(39, 110, "Março").em(39, 128, "2026");
}

void blocoCertificado(PaginaEsperada& p, const Totais& t)
{
    p.em(24, 22, "4455").em(24, 52, "1").em(24, 76, direita(t.peso, 15)).em(24, 97, direita(t.quantidade, 10))
        .em(24, 116, "0 GRAUS").em(26, 86, "FRIGORIFICO KALVOR").em(27, 86, "MARCA K").em(28, 36, "EST 77")
        .em(28, 86, "EMBARCADOR K").em(29, 29, "PLACA: ABC1D23").em(29, 86, "CLIENTE K").em(30, 30, "BELEM - PA")
        .em(30, 86, "L-99 / EST 77").em(31, 61, "03").em(34, 76, "07").em(34, 86, "Março").em(34, 126, "26");
}

// Items `de` to `ate` from line `linha` on.
void itensGuia(PaginaEsperada& p, int linha, int de, int ate)
{
    // Item number and line advance together, one line an item; with `de` above `ate` nothing is
    // placed.
    for (int i = de; i <= ate; ++i, ++linha)
        p.em(linha, 5, QString("ITEM %1").arg(i, 2, 10, QChar('0'))).em(linha, 76, "        100,500")
            .em(linha, 96, "     2,00").em(linha, 115, "CX");
}

void itensCertificado(PaginaEsperada& p, int linha, int de, int ate)
{
    for (int i = de; i <= ate; ++i, ++linha)
        p.em(linha, 9, QString("ITEM %1").arg(i, 2, 10, QChar('0'))).em(linha, 76, "        100,500")
            .em(linha, 97, "      2,00").em(linha, 110, "CX");
}

// Both lines are inclusive. A row is 126 wide, the width of a memo slice: from column 5 it ends at
// 130, from column 9 at 134.
void xs(PaginaEsperada& p, int de, int ate, int coluna)
{
    for (int l = de; l <= ate; ++l)
        p.em(l, coluna, QString(126, 'X'));
}

// Repeating digits reveal a cut in the wrong place: the slice at 126 starts with 6, the one at 252
// with 2. Has to stay above Casos, which copies it while being initialised.
const QString Memo300 = QString("0123456789").repeated(30);

// The pages come from a function, so they are built when the case runs and not while the table is
// initialised.
struct Caso {
    const char* nome;
    bool guia;
    int itens;
    QString memo;
    std::function<std::vector<PaginaEsperada>()> paginas;
};

PaginaEsperada pagina()
{
    return PaginaEsperada(44, 136);
}

const std::vector<Caso> Casos{
    {"guide, 3 items, empty memo", true, 3, "", [] {
         PaginaEsperada p = pagina();
         itensGuia(p, 12, 1, 3);
         p.em(15, 5, QString(74, '*'));
         xs(p, 16, 25, 5);
         blocoGuia(p, {"301,500", "6,00"});
         return std::vector{p};
     }},
    {"guide, 15 items, empty memo", true, 15, "", [] {
         // All 15 item lines are taken, and with an empty memo neither separator nor X rows
         // follow, so no second page starts.
         PaginaEsperada p = pagina();
         itensGuia(p, 12, 1, 15);
         blocoGuia(p, {"1.507,500", "30,00"});
         return std::vector{p};
     }},
    {"guide, 15 items and a memo", true, 15, "  CARGA LACRADA ", [] {
         // The memo loses its outer blanks; with "OBS:" it has 17 characters, and 109 X fill it to
         // 126. Page 2 has no items, so its totals are zero.
         PaginaEsperada p1 = pagina(), p2 = pagina();
         itensGuia(p1, 12, 1, 15);
         blocoGuia(p1, {"1.507,500", "30,00"});
         p2.em(12, 5, "OBS:CARGA LACRADA" + QString(109, 'X'));
         xs(p2, 13, 25, 5);
         blocoGuia(p2, {"0,000", "0,00"});
         return std::vector{p1, p2};
     }},
    {"guide, 13 items and a memo", true, 13, "CARGA LACRADA", [] {
         PaginaEsperada p = pagina();
         itensGuia(p, 12, 1, 13);
         p.em(25, 5, QString(74, '*'));
         blocoGuia(p, {"1.306,500", "26,00"});
         return std::vector{p};
     }},
    {"guide, 14 items and a memo", true, 14, "CARGA LACRADA", [] {
         PaginaEsperada p = pagina();
         itensGuia(p, 12, 1, 14);
         p.em(26, 5, QString(74, '*'));
         blocoGuia(p, {"1.407,000", "28,00"});
         return std::vector{p};
     }},
    {"guide, 2 items and a 300-character memo", true, 2, Memo300, [] {
         // "OBS:" counts towards the first slice: 304 characters split into 126, 126 and 52, and
         // the last is filled with 74 X.
         PaginaEsperada p = pagina();
         const QString obs = "OBS:" + Memo300;
         itensGuia(p, 12, 1, 2);
         p.em(14, 5, QString(74, '*')).em(15, 5, obs.left(126)).em(16, 5, obs.mid(126, 126))
             .em(17, 5, obs.mid(252) + QString(74, 'X'));
         xs(p, 18, 25, 5);
         blocoGuia(p, {"201,000", "4,00"});
         return std::vector{p};
     }},
    {"certificate, 13 items, empty memo", false, 13, "", [] {
         PaginaEsperada p1 = pagina(), p2 = pagina();
         itensCertificado(p1, 11, 1, 12);
         blocoCertificado(p1, {"1.206,000", "24,00"});
         p1.em(22, 124, "CONTINUA...");
         itensCertificado(p2, 11, 13, 13);
         p2.em(12, 9, QString(73, '*'));
         xs(p2, 13, 22, 9);
         blocoCertificado(p2, {"100,500", "2,00"});
         return std::vector{p1, p2};
     }},
    {"certificate, 12 items, empty memo", false, 12, "", [] {
         PaginaEsperada p = pagina();
         itensCertificado(p, 11, 1, 12);
         blocoCertificado(p, {"1.206,000", "24,00"});
         return std::vector{p};
     }},
    {"certificate, 11 items and a memo", false, 11, "CARGA LACRADA", [] {
         // The separator takes the last line, so the memo does not print and no second page
         // starts.
         PaginaEsperada p = pagina();
         itensCertificado(p, 11, 1, 11);
         p.em(22, 9, QString(73, '*'));
         blocoCertificado(p, {"1.105,500", "22,00"});
         return std::vector{p};
     }},
    {"certificate, 3 items and a one-character memo", false, 3, "Z", [] {
         // A single character is enough to print a memo row. The certificate puts no "OBS:" in
         // front of it.
         PaginaEsperada p = pagina();
         itensCertificado(p, 11, 1, 3);
         p.em(14, 9, QString(73, '*')).em(15, 9, "Z" + QString(125, 'X'));
         xs(p, 16, 22, 9);
         blocoCertificado(p, {"301,500", "6,00"});
         return std::vector{p};
     }},
    {"certificate, 12 items and a 300-character memo", false, 12, Memo300, [] {
         // The page is full: the separator breaks it, the memo starts the next page.
         PaginaEsperada p1 = pagina(), p2 = pagina();
         // The same 12 items with an empty memo stay on one page. Page 2 repeats no separator, and
         // without the prefix the last slice has 48 characters and 78 X.
         itensCertificado(p1, 11, 1, 12);
         blocoCertificado(p1, {"1.206,000", "24,00"});
         p1.em(22, 124, "CONTINUA...");
         p2.em(11, 9, Memo300.left(126)).em(12, 9, Memo300.mid(126, 126)).em(13, 9, Memo300.mid(252) + QString(78, 'X'));
         xs(p2, 14, 22, 9);
         blocoCertificado(p2, {"0,000", "0,00"});
         return std::vector{p1, p2};
     }},
};

} // namespace

TEST(LayoutsAvulsosKalvor, PagesOfTheGuideAndTheCertificate)
{
    for (const Caso& caso : Casos) {
        // Names the case in a failure message, since the loop runs them all inside one test.
        SCOPED_TRACE(caso.nome);
        JanelaAvulsa j(caso.itens, caso.memo);
        if (caso.guia)
            ImprimeGuiaTransitoAvulsaKalvor(j.variavel);
        else
            ImprimeCertificadoSanitarioAvulsoKalvor(j.variavel);
        // Guide and certificate both print on RDprint1; the fresh window of each case keeps their
        // pages apart.
        comparaPaginas(j.w.RDprint1, caso.paginas());
        EXPECT_TRUE(j.erros.isEmpty()) << j.erros.join('\n').toStdString();
        // Nothing reaches the database.
        EXPECT_TRUE(j.amb.db.steps.isEmpty());
    }
}

// Writes PDFs to look at and checks just that writing succeeds; the contents are compared in the
// test above.
TEST(LayoutsAvulsosKalvor, APreviewOfEach)
{
    const QString previews = QDir(TAROK_BINARY_DIR).filePath("previews");
    // Creates missing parent folders as well, and an existing folder is no error.
    QDir().mkpath(previews);
    // Four items leave room for items, separator, memo and X rows on a single page.
    JanelaAvulsa guia(4, "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS");
    ImprimeGuiaTransitoAvulsaKalvor(guia.variavel);
    EXPECT_TRUE(tarok::dotmatrix::writePdf(guia.w.RDprint1.pages(), guia.w.RDprint1.defaultCpi(),
                                           previews + "/guia_transito_avulso_kalvor.pdf"));
    JanelaAvulsa certificado(4, "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS");
    ImprimeCertificadoSanitarioAvulsoKalvor(certificado.variavel);
    EXPECT_TRUE(tarok::dotmatrix::writePdf(certificado.w.RDprint1.pages(), certificado.w.RDprint1.defaultCpi(),
                                           previews + "/certificado_sanitario_avulso_kalvor.pdf"));
}
