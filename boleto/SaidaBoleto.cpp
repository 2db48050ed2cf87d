#include "boleto/SaidaBoleto.h"
#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/PreenchimentoBoleto.h"
#include "platform/io/SaveFile.h"
#include "platform/report/ReportPainter.h"
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <optional>

namespace tarok::boleto {

namespace {

RelogioPDF& relogio()
{
    static RelogioPDF r;
    return r;
}

QDateTime agora()
{
    return relogio() ? relogio()() : QDateTime::currentDateTime();
}

// What a file name on any of the systems the slips travel to cannot hold.
QString nomeSeguro(const QString& parte)
{
    QString s = parte;
    for (QChar& c : s)
        if (c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return s;
}

} // namespace

RelogioPDF DefinirRelogioPDF(RelogioPDF r)
{
    std::swap(relogio(), r);
    return r;
}

std::unique_ptr<TLayoutBoleto> CriarLayoutPreenchido(TTitulo& titulo)
{
    switch (TipoLayoutDoTitulo(titulo)) {
    case TipoLayout::SemRegistro: {
        auto l = std::make_unique<TBoletoSemRegistro>();
        titulo.PrepararBoletoSemRegistro(*l);
        return l;
    }
    case TipoLayout::Banco104: {
        auto l = std::make_unique<TBoleto104>();
        titulo.PrepararBoleto104(*l);
        return l;
    }
    case TipoLayout::Banco021: {
        auto l = std::make_unique<TBoleto021>();
        titulo.PrepararBoleto021(*l);
        return l;
    }
    case TipoLayout::Geral:
        break;
    }
    auto l = std::make_unique<TBoleto>();
    titulo.PrepararBoleto(*l);
    return l;
}

QString NomeArquivoPDF(const QString& pasta, const TTitulo& titulo)
{
    const QString digitos = agora().toString(QStringLiteral("ddMMyyyyHHmmss"));
    return QDir(pasta).filePath(QStringLiteral("Tit") + nomeSeguro(titulo.NossoNumero)
                                + nomeSeguro(titulo.NumeroDocumento) + digitos + QStringLiteral(".pdf"));
}

QStringList GravarNovo(const QString& nome, const QList<QByteArray>& paginas)
{
    if (paginas.isEmpty())
        return {};
    const QFileInfo info(nome);
    std::optional<io::HeldFolder> pasta;
    try {
        pasta.emplace(io::HeldFolder::open(info.path()));
    } catch (const io::SaveError& e) {
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, e.reason()));
    }
    return GravarNovo(*pasta, info.fileName(), paginas);
}

QStringList GravarNovo(const io::HeldFolder& pasta, const QString& nome, const QList<QByteArray>& paginas)
{
    if (paginas.isEmpty())
        return {};
    const QFileInfo info(nome);
    const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = info.completeBaseName();
    io::SaveOptions opcoes;
    opcoes.existing = io::ExistingFile::Refuse;
    opcoes.permissions = QFile::ReadOwner | QFile::WriteOwner;
    for (int n = 1;; ++n) {
        const QString raiz = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        QStringList escritos;
        try {
            for (qsizetype i = 0; i < paginas.size(); ++i) {
                const QString arquivo = (i == 0 ? raiz : raiz + QStringLiteral("-p%1").arg(i + 1)) + extensao;
                io::SaveFile(io::OutputFile(pasta, arquivo), paginas[i], opcoes);
                escritos << arquivo;
            }
            QStringList nomes;
            for (const QString& arquivo : std::as_const(escritos))
                nomes << pasta.filePath(arquivo);
            return nomes;
        } catch (const io::SaveError& e) {
            for (const QString& arquivo : std::as_const(escritos))
                pasta.remove(arquivo);
            if (!e.alreadyExists())
                throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(e.file(), e.reason()));
        }
    }
}

void SelecionarImpressoraPDF(TLayoutBoleto& layout)
{
    for (const QString& nome : report::printerNames()) {
        if (nome.toUpper().contains(QLatin1String("PDF"))) {
            if (layout.Impressora != nome)
                layout.Impressora = nome;
            return;
        }
    }
}

QByteArray PdfDoLayout(TLayoutBoleto& layout, const QString& origem)
{
    if (origem != QLatin1String("A"))
        SelecionarImpressoraPDF(layout);
    return PdfDasPaginas(layout, layout.Relatorio().layout());
}

QByteArray PdfDasPaginas(TLayoutBoleto& layout, const QList<report::RenderedPage>& paginas)
{
    try {
        return report::pdfBytes(layout.Relatorio(), paginas);
    } catch (const std::runtime_error& e) {
        throw ErroCobranca(QString::fromStdString(e.what()));
    }
}

QList<QByteArray> PngsDasPaginas(TLayoutBoleto& layout, const QList<report::RenderedPage>& paginas, int dpi)
{
    QList<QByteArray> pngs;
    for (const report::RenderedPage& pagina : paginas) {
        try {
            pngs << report::pngBytes(report::renderPage(pagina, layout.Relatorio().pageSize(), dpi));
        } catch (const std::runtime_error& e) {
            throw ErroCobranca(QString::fromStdString(e.what()));
        }
    }
    return pngs;
}

void GravarPDF(TLayoutBoleto& layout, const QString& arquivo, const QString& origem)
{
    const QByteArray pdf = PdfDoLayout(layout, origem);
    tarok::io::SaveOptions opcoes;
    opcoes.permissions = QFile::ReadOwner | QFile::WriteOwner;
    try {
        tarok::io::SaveFile(arquivo, pdf, opcoes);
    } catch (const tarok::io::SaveError& e) {
        throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(e.file(), e.reason()));
    }
}

QString TTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    const std::unique_ptr<TLayoutBoleto> layout = CriarLayoutPreenchido(*this);
    MensagemInstrucao = layout->LinhasInstrucoes();
    if (OrigemGeracao != QLatin1String("A"))
        SelecionarImpressoraPDF(*layout);
    const QList<report::RenderedPage> paginas = layout->Relatorio().layout();
    const QString arquivo = GravarNovo(NomeArquivoPDF(QDir::tempPath(), *this), {PdfDasPaginas(*layout, paginas)}).first();
    if (Operacao.startsWith(QLatin1Char('I')))
        report::printPages(layout->Relatorio(), paginas, layout->Impressora);
    else if (Operacao.startsWith(QLatin1Char('V')))
        report::showPreview(layout->Relatorio());
    return arquivo;
}

void TTitulo::Visualizar()
{
    const std::unique_ptr<TLayoutBoleto> layout = CriarLayoutPreenchido(*this);
    report::showPreview(layout->Relatorio());
}

void TTitulo::Imprimir()
{
    const std::unique_ptr<TLayoutBoleto> layout = CriarLayoutPreenchido(*this);
    report::printPages(layout->Relatorio(), layout->Relatorio().layout(), layout->Impressora);
}

QImage TTitulo::ImagemBoleto()
{
    TBoleto layout;
    PrepararBoleto(layout);
    const QList<report::RenderedPage> paginas = layout.Relatorio().layout();
    const QImage pagina = report::renderPage(paginas.value(0), layout.Relatorio().pageSize(), 96);
    return pagina.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage TTitulo::ImagemFichaCompensacao()
{
    const QImage completa = ImagemBoleto();
    const int w = completa.width();
    const int h = completa.height();
    QImage ficha(w, std::max(h - 719, 1), QImage::Format_RGB32);
    ficha.fill(Qt::white);
    {
        QPainter p(&ficha);
        p.drawImage(QRect(0, 0, w, h - 719), completa, QRect(QPoint(35, 720), QPoint(762, h)));
    }
    return ficha.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace tarok::boleto
