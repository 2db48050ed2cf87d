/*
 * Turns a title into its outputs: a filled layout, PDF or PNG bytes, files on disk, a print job, a
 * preview or an image. Most paths on TTitulo start at CriarLayoutPreenchido, lay the report out
 * and hand the pages on; the image methods fill a TBoleto directly. New files go through
 * PaginasNovas, which stages every page under a free name before putting any in place, whereas
 * GravarPDF replaces its target. Failures in saving or in making the bytes are raised again as
 * ErroCobranca. The one state shared between calls is the replaceable clock that stamps PDF names.
 */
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

// Created on first use and empty until DefinirRelogioPDF fills it; the reference lets that
// function swap the content in place.
RelogioPDF& relogio()
{
    static RelogioPDF r;
    return r;
}

QDateTime agora()
{
    // Calling an empty std::function throws, so the system clock stands in while none is set.
    return relogio() ? relogio()() : QDateTime::currentDateTime();
}

// What a file name on any of the systems the slips travel to cannot hold.
QString nomeSeguro(const QString& parte)
{
    // Replaced one for one, so the length stays: "12/34" becomes "12_34". Different texts can end
    // up equal ("1/2" and "1:2"), which the counter of PaginasNovas absorbs. Give it name parts
    // only, since it would also replace the separators of a path.
    QString s = parte;
    for (QChar& c : s)
        if (c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return s;
}

} // namespace

// After the swap the parameter holds the former clock, which the caller can pass back later to
// restore it.
RelogioPDF DefinirRelogioPDF(RelogioPDF r)
{
    std::swap(relogio(), r);
    return r;
}

// Creates the concrete layout and has the title fill it through the method for that type; if
// filling raises, the layout is freed on the way out.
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
    // Leaves the switch for the general layout below, where a layout type without a case of its
    // own would also end.
    case TipoLayout::Geral:
        break;
    }
    auto l = std::make_unique<TBoleto>();
    titulo.PrepararBoleto(*l);
    return l;
}

QString NomeArquivoPDF(const QString& pasta, const TTitulo& titulo)
{
    // Number "123", document "45/A" and 5 March 2024 at 14:07:09 give
    // Tit12345_A05032024140709.pdf. The stamp stops at seconds, so the name alone does not
    // guarantee uniqueness.
    const QString digitos = agora().toString(QStringLiteral("ddMMyyyyHHmmss"));
    return QDir(pasta).filePath(QStringLiteral("Tit") + nomeSeguro(titulo.NossoNumero)
                                + nomeSeguro(titulo.NumeroDocumento) + digitos + QStringLiteral(".pdf"));
}

QStringList GravarNovo(const QString& nome, const QList<QByteArray>& paginas)
{
    if (paginas.isEmpty())
        return {};
    const QFileInfo info(nome);
    // Optional so that the folder is opened inside the try yet outlives it, as the pages staged in
    // it need.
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
    // If publishing raises, the temporary is destroyed and its staged pages go with it.
    return PaginasNovas(pasta, nome, paginas).publicar();
}

namespace {

// Never returns, so code after a call to it runs only for the failures that were not passed here.
[[noreturn]] void naoGravado(const io::SaveError& e)
{
    throw ErroCobranca(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(e.file(), e.reason()));
}

} // namespace

// Keeps a reference to the folder, which must outlive this object. The name is split at its last
// dot: "a.b.pdf" gives the base "a.b" and the extension ".pdf".
PaginasNovas::PaginasNovas(const io::HeldFolder& pasta, const QString& nome, QList<QByteArray> paginas)
    : m_pasta(pasta)
    , m_paginas(std::move(paginas))
{
    const QFileInfo info(nome);
    m_extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    m_base = info.completeBaseName();
    // Comes last because staging builds its names from the base and extension set above.
    preparar(1);
}

// The page counts from 0 but is written from 1, and the counter shows only from 2 on: for X.pdf,
// counter 3 and page 1 give X-3-p2.pdf.
QString PaginasNovas::arquivo(int contador, qsizetype pagina) const
{
    const QString raiz = contador == 1 ? m_base : m_base + QStringLiteral("-%1").arg(contador);
    return (pagina == 0 ? raiz : raiz + QStringLiteral("-p%1").arg(pagina + 1)) + m_extensao;
}

QString PaginasNovas::nome() const
{
    return arquivo(m_contador, 0);
}

// Every page staged under the first counter from CONTADOR whose names are all free.
void PaginasNovas::preparar(int contador)
{
    io::SaveOptions opcoes;
    // A taken name must fail rather than be replaced: that failure is what moves the loop to the
    // next counter.
    opcoes.existing = io::ExistingFile::Refuse;
    opcoes.permissions = QFile::ReadOwner | QFile::WriteOwner;
    for (m_contador = contador;; ++m_contador) {
        // Drops what was staged under the previous counter, so the pages of one output never mix
        // counters.
        m_preparados.clear();
        try {
            for (qsizetype i = 0; i < m_paginas.size(); ++i)
                m_preparados.emplace_back(io::OutputFile(m_pasta, arquivo(m_contador, i)), m_paginas[i], opcoes);
            return;
        } catch (const io::SaveError& e) {
            if (!e.alreadyExists())
                naoGravado(e);
        }
    }
}

// Puts the staged pages in place one by one and starts over under a higher counter if a name was
// taken meanwhile. The page bytes are kept in m_paginas for that restaging.
QStringList PaginasNovas::publicar()
{
    for (;;) {
        QStringList nomes;
        try {
            for (qsizetype i = 0; i < qsizetype(m_preparados.size()); ++i) {
                m_preparados[size_t(i)].publish();
                // Added only after its page is in place, so the size of this list is the number of
                // files to remove on failure.
                nomes << m_pasta.filePath(arquivo(m_contador, i));
            }
            // A second call after success finds nothing staged and returns an empty list.
            m_preparados.clear();
            return nomes;
        } catch (const io::SaveError& e) {
            // Only those put in place here go: the name that was taken is another's.
            for (qsizetype i = 0; i < nomes.size(); ++i)
                m_pasta.remove(arquivo(m_contador, i));
            if (!e.alreadyExists())
                naoGravado(e);
        }
        // Taken since the pages were staged: staged again under the next free counter.
        preparar(m_contador + 1);
    }
}

// With no matching printer the layout keeps the one it has.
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
    // All or nothing: a page that fails raises, and the images made before it are discarded.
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
    // Made before the target is touched, so a failure to render leaves an existing file as it was.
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
    // The whole PDF is a single entry, so the returned list has exactly one name.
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

// Prints on the layout's own printer, without looking for a PDF one.
void TTitulo::Imprimir()
{
    const std::unique_ptr<TLayoutBoleto> layout = CriarLayoutPreenchido(*this);
    report::printPages(layout->Relatorio(), layout->Relatorio().layout(), layout->Impressora);
}

// Renders the first page of the general layout, whatever the bank, and reduces it to pure black
// and white by threshold, without a dither pattern.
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
    // The offsets here and below are pixels of the 96 dpi page from ImagemBoleto and must change
    // with that resolution. A page 1123 high leaves 1123 - 719 = 404 rows; the lower limit of 1
    // keeps the image valid for a short page.
    QImage ficha(w, std::max(h - 719, 1), QImage::Format_RGB32);
    ficha.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted.
        QPainter p(&ficha);
        p.drawImage(QRect(0, 0, w, h - 719), completa, QRect(QPoint(35, 720), QPoint(762, h)));
    }
    return ficha.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace tarok::boleto
