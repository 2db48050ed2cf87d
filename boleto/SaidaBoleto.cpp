#include "boleto/SaidaBoleto.h"
#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "platform/report/ReportPainter.h"
#include <QDir>
#include <QFile>
#include <QPainter>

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
    const QString banco = titulo.Cedente->ContaBancaria->Banco.Codigo();
    if (banco == QLatin1String("399") && titulo.CobrancaRegistrada == 0) {
        auto l = std::make_unique<TBoletoSemRegistro>();
        titulo.PrepararBoletoSemRegistro(*l);
        return l;
    }
    if (banco == QLatin1String("104")) {
        auto l = std::make_unique<TBoleto104>();
        titulo.PrepararBoleto104(*l);
        return l;
    }
    if (banco == QLatin1String("021")) {
        auto l = std::make_unique<TBoleto021>();
        titulo.PrepararBoleto021(*l);
        return l;
    }
    auto l = std::make_unique<TBoleto>();
    titulo.PrepararBoleto(*l);
    return l;
}

QString NomeArquivoPDF(const QString& pasta, const TTitulo& titulo)
{
    QString digitos = agora().toString(QStringLiteral("ddMMyyyyHHmmss"));
    QString base = QDir(pasta).filePath(QStringLiteral("Tit") + nomeSeguro(titulo.NossoNumero)
                                        + nomeSeguro(titulo.NumeroDocumento) + digitos);
    for (int n = 1;; ++n) {
        const QString nome = n == 1 ? base + QStringLiteral(".pdf") : base + QStringLiteral("-%1.pdf").arg(n);
        QFile arquivo(nome);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return nome;
        if (!arquivo.exists())
            throw ErroCobranca(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(nome, arquivo.errorString()));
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

void GravarPDF(TLayoutBoleto& layout, const QString& arquivo, const QString& origem)
{
    if (origem != QLatin1String("A"))
        SelecionarImpressoraPDF(layout);
    const QList<report::RenderedPage> paginas = layout.Relatorio().layout();
    try {
        report::writePdf(layout.Relatorio(), paginas, arquivo);
    } catch (const std::runtime_error& e) {
        throw ErroCobranca(QString::fromStdString(e.what()));
    }
}

QString TTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    const QString arquivo = NomeArquivoPDF(QDir::tempPath(), *this);
    std::unique_ptr<TLayoutBoleto> layout;
    try {
        layout = CriarLayoutPreenchido(*this);
        MensagemInstrucao = layout->LinhasInstrucoes();
        GravarPDF(*layout, arquivo, OrigemGeracao);
    } catch (...) {
        // Nothing was saved: the name reserved for the file goes too.
        QFile::remove(arquivo);
        throw;
    }
    if (Operacao.startsWith(QLatin1Char('I')))
        report::printPages(layout->Relatorio(), layout->Relatorio().layout(), layout->Impressora);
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
