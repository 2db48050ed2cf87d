#pragma once
// Slip output: the layout chosen by bank, the PDF file, the printer choice.
#include "boleto/LayoutBoleto.h"
#include "platform/io/HeldFolder.h"
#include "platform/io/SaveFile.h"
#include "platform/report/RenderedPage.h"
#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace tarok::boleto {

class TTitulo;

// A fresh layout of the slip's kind, filled: TBoletoSemRegistro for unregistered 399,
// TBoleto104, TBoleto021, else TBoleto.
std::unique_ptr<TLayoutBoleto> CriarLayoutPreenchido(TTitulo& titulo);

// "Tit", the nosso número, the document number, the digits of the moment and ".pdf" in the
// folder. Characters a file name cannot hold become "_". Nothing is created: GravarNovo
// takes the name when it writes the file.
QString NomeArquivoPDF(const QString& pasta, const TTitulo& titulo);

// The layout's pages as a PDF document in memory; an origin other than "A" first points the
// layout at a PDF printer.
QByteArray PdfDoLayout(TLayoutBoleto& layout, const QString& origem);
// Pages the layout laid out already, as a PDF document and as a PNG a page at the
// resolution given: a slip written both ways is laid out once.
QByteArray PdfDasPaginas(TLayoutBoleto& layout, const QList<report::RenderedPage>& paginas);
QList<QByteArray> PngsDasPaginas(TLayoutBoleto& layout, const QList<report::RenderedPage>& paginas, int dpi);
// Writes the layout's pages into the file, replacing one that is there.
void GravarPDF(TLayoutBoleto& layout, const QString& arquivo, const QString& origem);

// Saves the pages of one output as new files named after `nome` ("X.ext"): the first page
// as X.ext, the next ones X-p2.ext, X-p3.ext, ... When one of these names is taken, the
// next free counter takes the place of X (X-2.ext, X-2-p2.ext, ...), so that two slips of
// one second never share a file; nothing existing is replaced. The files are readable and
// writable by their owner only (they carry the payer's CPF or CNPJ). Returns the names
// written; on a failure nothing of this output is left and ErroCobranca names the file
// and the reason.
QStringList GravarNovo(const QString& nome, const QList<QByteArray>& paginas);
// The same inside a folder looked up before: `nome` is a file name in it, and every file goes
// into that folder, whatever its name leads to by now.
QStringList GravarNovo(const io::HeldFolder& pasta, const QString& nome, const QList<QByteArray>& paginas);

// GravarNovo in two steps, for files that appear only together with something else (a slip's
// line): the constructor stages the pages in the folder under the names GravarNovo would give
// them, publicar() puts them in place. A name taken meanwhile moves the pages on to the next
// free counter, as GravarNovo does. Dropped unpublished, nothing of them is left. Both raise
// ErroCobranca naming the file and the reason.
class PaginasNovas {
public:
    PaginasNovas(const io::HeldFolder& pasta, const QString& nome, QList<QByteArray> paginas);
    PaginasNovas(const PaginasNovas&) = delete;
    PaginasNovas& operator=(const PaginasNovas&) = delete;

    // The file name the first page is staged under, in the folder.
    QString nome() const;
    QStringList publicar();

private:
    void preparar(int contador);
    QString arquivo(int contador, qsizetype pagina) const;

    const io::HeldFolder& m_pasta;
    QString m_base;
    QString m_extensao;
    QList<QByteArray> m_paginas;
    int m_contador = 1;
    std::vector<io::StagedFile> m_preparados;
};
// The first printer whose name holds "PDF" in any letter case becomes the layout's printer.
void SelecionarImpressoraPDF(TLayoutBoleto& layout);

// The moment the PDF names are stamped with; tests pin it (an empty function restores the clock).
using RelogioPDF = std::function<QDateTime()>;
RelogioPDF DefinirRelogioPDF(RelogioPDF relogio);

} // namespace tarok::boleto
