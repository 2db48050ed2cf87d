// Slip output: the layout chosen by bank, the PDF file and its name, the printer choice,
// the page images, and the bar code read back by an independent decoder.
#include "tests/boleto/LayoutTeste.h"
#include "tests/support/QtPrinters.h"
#include "boleto/Boleto5.h"
#include "boleto/CobrancaErro.h"
#include "boleto/SaidaBoleto.h"
#include "platform/io/SaveFile.h"
#include "platform/report/ReportPainter.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Printer.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

using namespace tarok::boleto;
using namespace tarok::boleto::teste;

namespace {

class SaidaBoletoTeste : public LayoutBoletoTeste {
protected:
    void SetUp() override
    {
        LayoutBoletoTeste::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        m_tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_pasta.path().toLocal8Bit());
        m_relogioPdf = DefinirRelogioPDF([] { return QDateTime(QDate(2026, 2, 1), QTime(3, 4, 5)); });
    }
    void TearDown() override
    {
        DefinirRelogioPDF(m_relogioPdf);
        qputenv("TMPDIR", m_tmpAnterior);
        tarok::report::setPrinterNames(std::nullopt);
        tarok::ui::Printer::setPdfOutput({});
        LayoutBoletoTeste::TearDown();
    }
    QTemporaryDir m_pasta;

private:
    QByteArray m_tmpAnterior;
    RelogioPDF m_relogioPdf;
};

TEST_F(SaidaBoletoTeste, LayoutChosenByBankAndRegistration)
{
    struct Caso {
        const char* banco;
        int registrada;
        const char* layout;
    };
    const Caso casos[] = {
        {"399", 0, "TBoletoSemRegistro"}, {"399", 1, "TBoleto"}, {"104", 0, "TBoleto104"},
        {"104", 1, "TBoleto104"},          {"021", 1, "TBoleto021"}, {"341", 0, "TBoleto"},
    };
    for (const Caso& c : casos) {
        TTitulo t;
        preencher(t, c.banco);
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(CriarLayoutPreenchido(t)->Nome(), QString::fromLatin1(c.layout)) << c.banco << "/" << c.registrada;
    }
}

TEST_F(SaidaBoletoTeste, PdfNameFolderAndPermissions)
{
    TTitulo t;
    preencher(t);
    t.NossoNumero = QStringLiteral("123");
    t.NumeroDocumento = QStringLiteral("45");
    QStringList instrucoes{QStringLiteral("antes")};
    const QString arquivo = t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes);
    EXPECT_EQ(arquivo, QDir(m_pasta.path()).filePath(QStringLiteral("Tit1234501022026030405.pdf")));
    EXPECT_TRUE(instrucoes.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // A second slip of the same second gets a file of its own; a "/" cannot make a folder.
    const QString segundo = t.GerarPDF(QString(), QStringLiteral("A"), instrucoes);
    EXPECT_EQ(QFileInfo(segundo).fileName(), QStringLiteral("Tit1234501022026030405-2.pdf"));
    t.NumeroDocumento = QStringLiteral("123/1");
    const QString barra = t.GerarPDF(QString(), QStringLiteral("A"), instrucoes);
    EXPECT_EQ(QFileInfo(barra).fileName(), QStringLiteral("Tit123123_101022026030405.pdf"));
    EXPECT_EQ(QFileInfo(barra).absolutePath(), QFileInfo(m_pasta.path()).absoluteFilePath());
}

TEST_F(SaidaBoletoTeste, InstructionLinesReachTheCaller)
{
    TTitulo t;
    preencher(t, "104");
    t.NossoNumero = QStringLiteral("12345678");
    t.Cedente->CodigoCedente = QStringLiteral("123456");
    t.Cedente->DigitoCodigoCedente = QStringLiteral("0"); // the digit Caixa's rule gives 123456
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = DataDe(2026, 3, 2);
    t.Instrucoes = QStringList{QStringLiteral("Linha do título")};
    QStringList instrucoes{QStringLiteral("antiga")};
    t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes);
    EXPECT_EQ(instrucoes, (QStringList{QStringLiteral("Protestar em 02/03/2026"), QStringLiteral("Linha do título")}));

    // A refused slip: nothing returned, the error reaches the caller, the list is kept.
    t.NossoNumero.clear();
    EXPECT_THROW(t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes), ErroCobranca);
    EXPECT_EQ(instrucoes.size(), 2);
    EXPECT_EQ(QDir(m_pasta.path()).entryList({QStringLiteral("Tit*")}, QDir::Files).size(), 1); // no empty file left
}

TEST_F(SaidaBoletoTeste, PdfPrinterChoice)
{
    tarok::report::setPrinterNames(QStringList{QStringLiteral("Laser"), QStringLiteral("Microsoft Print to pdf"),
                                               QStringLiteral("Outro PDF")});
    struct Caso {
        const char* origem;
        const char* impressora;
    };
    const Caso casos[] = {{"A", ""}, {"a", "Microsoft Print to pdf"}, {"AB", "Microsoft Print to pdf"},
                          {"", "Microsoft Print to pdf"}};
    for (const Caso& c : casos) {
        TTitulo t;
        preencher(t);
        TBoleto l;
        t.PrepararBoleto(l);
        GravarPDF(l, QDir(m_pasta.path()).filePath(QStringLiteral("p.pdf")), QString::fromLatin1(c.origem));
        EXPECT_EQ(l.Impressora, QString::fromLatin1(c.impressora)) << c.origem;
        // The choice belongs to that layout: the next one starts on the default printer.
        TBoleto proximo;
        EXPECT_TRUE(proximo.Impressora.isEmpty());
    }
    tarok::report::setPrinterNames(QStringList{QStringLiteral("Laser")});
    TBoleto l;
    SelecionarImpressoraPDF(l);
    EXPECT_TRUE(l.Impressora.isEmpty());
}

TEST_F(SaidaBoletoTeste, PrintGoesToThePlatformPrinter)
{
    const QString destino = QDir(m_pasta.path()).filePath(QStringLiteral("impresso.pdf"));
    tarok::ui::Printer::setPdfOutput(destino);
    TTitulo t;
    preencher(t);
    t.Imprimir();
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    f.close();

    // "I" prints after writing the file; "X" only writes it.
    ASSERT_TRUE(QFile::remove(destino));
    QStringList instrucoes;
    t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes);
    EXPECT_FALSE(QFile::exists(destino));
    t.GerarPDF(QStringLiteral("Imprimir"), QStringLiteral("A"), instrucoes);
    EXPECT_TRUE(QFile::exists(destino));
}

// The preview holds the caller until it is closed; "V" previews after writing the file.
TEST_F(SaidaBoletoTeste, PreviewShowsTheSlipsLayout)
{
    QStringList titulos;
    tarok::ui::setModalDriver([&](QWidget* w) {
        titulos << w->windowTitle();
        w->close();
    });
    TTitulo t;
    preencher(t, "399");
    t.CobrancaRegistrada = 0;
    t.Visualizar();
    QStringList instrucoes;
    const QString arquivo = t.GerarPDF(QStringLiteral("V"), QStringLiteral("A"), instrucoes);
    tarok::ui::setModalDriver({});
    const QString titulo = QStringLiteral("Cobrança - NF-10 - ") + t.Cedente->ContaBancaria->Banco.Nome()
        + QStringLiteral(" - Sacado: José da Silva");
    EXPECT_EQ(titulos, (QStringList{titulo, titulo}));
    EXPECT_TRUE(QFileInfo(arquivo).isFile());
}

TEST_F(SaidaBoletoTeste, PageImagesAreBlackAndWhite)
{
    TTitulo t;
    preencher(t);
    const QImage pagina = t.ImagemBoleto();
    EXPECT_EQ(pagina.size(), QSize(794, 1123));
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    const QImage ficha = t.ImagemFichaCompensacao();
    EXPECT_EQ(ficha.size(), QSize(794, 404));
}

// The bars of the page as printed, read by zbarimg: one slip of each of five banks.
TEST_F(SaidaBoletoTeste, BarCodeOfThePageDecodes)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (Debian zbar-tools) is not installed";
    for (const char* banco : {"341", "104", "021", "748", "237"}) {
        SCOPED_TRACE(banco);
        TTitulo t;
        preencher(t, banco);
        if (QLatin1String(banco) == QLatin1String("104")) {
            t.Cedente->CodigoCedente = QStringLiteral("123456");
            t.Cedente->DigitoCodigoCedente = QStringLiteral("0"); // the digit Caixa's rule gives 123456
        }
        const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
        const auto paginas = l->Relatorio().layout();
        const QImage imagem = tarok::report::renderPage(paginas.last(), l->Relatorio().pageSize(), 300);
        const QString png = QDir(m_pasta.path()).filePath(QStringLiteral("barras%1.png").arg(QLatin1String(banco)));
        ASSERT_TRUE(imagem.save(png));
        QProcess p;
        p.start(zbar, {QStringLiteral("-q"), QStringLiteral("--raw"), png});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), t.CodigoBarra().Codigo);
    }
}

TEST_F(SaidaBoletoTeste, BarCodeOfThePdfDecodes)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (zbar.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed";
    TTitulo t;
    preencher(t, "399");
    t.CobrancaRegistrada = 0;
    t.NossoNumero = QStringLiteral("1234567890123");
    QStringList instrucoes;
    const QString pdf = t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes);
    const QString base = QDir(m_pasta.path()).filePath(QStringLiteral("pagina"));
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, base}),
              0);
    // Receipt and registration form fill the first page; the compensation form is on the second.
    QStringList paginas = QDir(m_pasta.path()).entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(paginas.size(), 2);
    QProcess p;
    p.start(zbar, {QStringLiteral("-q"), QStringLiteral("--raw"), QDir(m_pasta.path()).filePath(paginas.last())});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), t.CodigoBarra().Codigo);
}

// Names are taken by the file written: three slips of one second get three files, a file of
// the name already there is left as it was, and every page of an output takes the name's
// counter with a page suffix.
TEST_F(SaidaBoletoTeste, NewFilesNeverShareOrReplaceAName)
{
    const QDir pasta(m_pasta.path());
    {
        QFile velho(pasta.filePath(QStringLiteral("Tit1.png")));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    QStringList nomes;
    for (int i = 0; i < 3; ++i)
        nomes << GravarNovo(pasta.filePath(QStringLiteral("Tit1.png")), {"pagina 1", "pagina 2"});
    EXPECT_EQ(nomes, (QStringList{pasta.filePath(QStringLiteral("Tit1-2.png")), pasta.filePath(QStringLiteral("Tit1-2-p2.png")),
                                  pasta.filePath(QStringLiteral("Tit1-3.png")), pasta.filePath(QStringLiteral("Tit1-3-p2.png")),
                                  pasta.filePath(QStringLiteral("Tit1-4.png")), pasta.filePath(QStringLiteral("Tit1-4-p2.png"))}));
    QFile velho(pasta.filePath(QStringLiteral("Tit1.png")));
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), QByteArray("antigo"));
    QFile segunda(nomes[1]);
    ASSERT_TRUE(segunda.open(QIODevice::ReadOnly));
    EXPECT_EQ(segunda.readAll(), QByteArray("pagina 2"));
    EXPECT_EQ(QFileInfo(nomes[1]).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// Only the second page's name of the first counter is taken, before the pages are staged or
// after: the slip's pages move on together to the next counter, the first page's file of the
// first counter goes, and the names said are the files written.
TEST_F(SaidaBoletoTeste, ASecondPagesNameTakenMovesEveryPageToTheNextCounter)
{
    for (const bool depoisDePreparar : {false, true}) {
        SCOPED_TRACE(depoisDePreparar ? "taken once staged" : "taken before");
        QTemporaryDir dir;
        const QDir pasta(dir.path());
        const auto tomar = [&] {
            QFile outra(pasta.filePath(QStringLiteral("Tit1-p2.png")));
            ASSERT_TRUE(outra.open(QIODevice::WriteOnly));
            outra.write("de outro");
        };
        if (!depoisDePreparar)
            tomar();
        const tarok::io::HeldFolder aberta = tarok::io::HeldFolder::open(dir.path());
        QStringList nomes;
        {
            PaginasNovas paginas(aberta, QStringLiteral("Tit1.png"), {"pagina 1", "pagina 2"});
            if (depoisDePreparar)
                tomar();
            nomes = paginas.publicar();
        }
        EXPECT_EQ(nomes, (QStringList{pasta.filePath(QStringLiteral("Tit1-2.png")), pasta.filePath(QStringLiteral("Tit1-2-p2.png"))}));
        EXPECT_EQ(pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{"Tit1-2-p2.png", "Tit1-2.png", "Tit1-p2.png"}));
        QFile primeira(nomes.value(0));
        ASSERT_TRUE(primeira.open(QIODevice::ReadOnly));
        EXPECT_EQ(primeira.readAll(), QByteArray("pagina 1"));
        QFile outra(pasta.filePath(QStringLiteral("Tit1-p2.png")));
        ASSERT_TRUE(outra.open(QIODevice::ReadOnly));
        EXPECT_EQ(outra.readAll(), QByteArray("de outro"));
    }
}

// A disk that refuses the bytes: the error names the file and the reason, no name is
// returned and nothing of the slip is left in the folder.
TEST_F(SaidaBoletoTeste, FailedWriteLeavesNoFile)
{
    for (auto passo : {tarok::io::SaveStep::Write, tarok::io::SaveStep::Sync, tarok::io::SaveStep::Close}) {
        TTitulo t;
        preencher(t);
        QStringList instrucoes;
        tarok::io::InjectSaveFault(passo, ENOSPC);
        QString mensagem;
        try {
            t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instrucoes);
        } catch (const ErroCobranca& e) {
            mensagem = e.mensagem();
        }
        tarok::io::InjectSaveFault(std::nullopt);
        EXPECT_TRUE(mensagem.contains(QDir(m_pasta.path()).filePath(QStringLiteral("Tit1357NF-1001022026030405.pdf")))
                    && mensagem.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
            << mensagem.toStdString();
        EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// A slip taller than a page: each page its own image, the compensation form's bar code on
// the second, read back by zbarimg.
TEST_F(SaidaBoletoTeste, EveryPageAnImageTheLastWithTheBarCode)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (Debian zbar-tools) is not installed";
    TTitulo t;
    preencher(t, "104");
    t.Cedente->CodigoCedente = QStringLiteral("123456");
    t.Cedente->DigitoCodigoCedente = QStringLiteral("0"); // the digit Caixa's rule gives 123456
    const std::unique_ptr<TLayoutBoleto> l = CriarLayoutPreenchido(t);
    const QStringList nomes = GravarNovo(QDir(m_pasta.path()).filePath(QStringLiteral("Tit.png")), PngsDasPaginas(*l, l->Relatorio().layout(), 300));
    ASSERT_EQ(nomes.size(), 2);
    EXPECT_EQ(QFileInfo(nomes[1]).fileName(), QStringLiteral("Tit-p2.png"));
    QProcess p;
    p.start(zbar, {QStringLiteral("-q"), QStringLiteral("--raw"), nomes[1]});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), t.CodigoBarra().Codigo);
}

} // namespace
