#pragma once
// Slip output: the layout chosen by bank, the PDF file, the printer choice.
#include "boleto/LayoutBoleto.h"
#include <QDateTime>
#include <functional>
#include <memory>

namespace tarok::boleto {

class TTitulo;

// A fresh layout of the slip's kind, filled: TBoletoSemRegistro for unregistered 399,
// TBoleto104, TBoleto021, else TBoleto.
std::unique_ptr<TLayoutBoleto> CriarLayoutPreenchido(TTitulo& titulo);

// "Tit", the nosso número, the document number, the digits of the moment and ".pdf" in the
// folder. Characters a file name cannot hold become "_"; when the name is taken a counter
// "-2", "-3", ... keeps two slips of one second apart. The file is created empty, readable
// and writable by its owner only (it carries the payer's CPF or CNPJ).
QString NomeArquivoPDF(const QString& pasta, const TTitulo& titulo);
// Writes the layout's pages into the file; an origin other than "A" first points the layout
// at a PDF printer.
void GravarPDF(TLayoutBoleto& layout, const QString& arquivo, const QString& origem);
// The first printer whose name holds "PDF" in any letter case becomes the layout's printer.
void SelecionarImpressoraPDF(TLayoutBoleto& layout);

// The moment the PDF names are stamped with; tests pin it (an empty function restores the clock).
using RelogioPDF = std::function<QDateTime()>;
RelogioPDF DefinirRelogioPDF(RelogioPDF relogio);

} // namespace tarok::boleto
