#pragma once
// What the bank layouts share: the order of a remittance's records, the reading of a
// CNAB 400 return, and the small conversions several layouts make.
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/cnab/CnabRegistro.h"
#include <QStringList>
#include <span>
#include <utility>

namespace tarok::boleto::cnab {

// A remittance: its header records, the records of each slip, its trailer records.
// The file trailer both CNAB 400 remittances end with: "9", blanks, the record's sequence number.
extern const Registro kTrailerRemessa400;

// A value a layout's records need from every slip: left empty, it would go out as zeros or
// blanks where the bank reads it.
struct CampoExigido {
    const char* chave; // its key in a slip file, as the refusal names it
    bool (*vazio)(const TTitulo& t);
    const char* motivo; // why the file needs it
};

// Every remittance carries each slip's issue date.
inline constexpr CampoExigido kDataDocumentoExigida{
    "DataDocumento", [](const TTitulo& t) { return !DataDefinida(t.DataDocumento); },
    "a remessa leva a data de emissão do título, que iria como zeros"};

struct LayoutRemessa {
    std::span<const Registro* const> cabecalhos;
    std::span<const Registro* const> detalhes;
    std::span<const Registro* const> rodapes;
    // Raises the bank's message for a slip of another bank.
    void (*conferirBanco)(const TTitulo& t);
    std::span<const CampoExigido> exigidos;
    const char* codigoBanco; // the bank's own code, as CodigoBanco3 gives a slip's
};

// The digits the layout holds of the collection's NumeroArquivo: the width of the narrowest
// field it writes the number into; 0 when it writes none.
int DigitosNumeroArquivo(const LayoutRemessa& layout);

// Clears the list, then appends the records; a failure leaves the lines built so far. A file
// number wider than the layout holds is refused before any record, naming the width: a number
// cut to its right-most digits would be an older file's number. So is, before any record, a
// slip without a value the layout requires, one whose nosso número holds anything but
// digits, and one whose nosso número another slip of the same bank and beneficiary (agency
// and account) already has, naming both: the bank would register one of them, or neither.
// Needs at least one slip (the headers take the first one's beneficiary and account).
void GerarLinhas(const LayoutRemessa& layout, const TCobranca& cobranca, QStringList& remessa);

// A CNAB 400 return: header tested and read, then every line whose position 1 is "1"; the
// trailer ("9") and the layout's other types are passed over, and their numbers count.
struct LayoutRetorno400 {
    const char* codigoBanco; // positions 77-79 must carry it
    const char* nomeBanco;
    const char* naoEhRetorno; // the text after the file name when positions 1-19 are wrong
    RegistroLido cabecalho;
    RegistroLido detalhe;
    // What the layout sets on the working slip once, whatever the records carry.
    void (*preparar)(TTitulo& trabalho) = nullptr;
    // The record types besides 1 (detail) and 9 (trailer) that the bank's layout defines for a
    // return and the reading passes over ("4"); every other type is refused.
    const char* outrosTipos = "";
};

// Steps 2 to 5 of a CNAB 400 reader: the caller has cleared the slips and refused an empty list.
// The records, header and trailer included, must be numbered 1, 2, 3 and so on, and the file
// must hold its trailer, and nothing but blank lines after it: a return that lost a record is
// refused, naming the first number missing, and one with a record after its trailer naming that.
// A record of a type the layout does not define, or longer than 400 characters, is refused
// naming its line; so is a header that is no header of the bank's return.
void LerLinhas400(const LayoutRetorno400& layout, TCobranca& cobranca, const LinhasArquivo& retorno);

// A line of blanks only (or none): no record, only a line of the file.
bool EmBranco(QStringView linha);

// The text trimmed as QStringView::trimmed trims it; most texts of a slip have nothing to trim,
// and are looked at only at their ends.
inline QStringView SemEspacos(QStringView texto)
{
    const auto interno = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x80; };
    if (!texto.isEmpty() && interno(texto.front()) && interno(texto.back()))
        return texto;
    return texto.trimmed();
}

// The slip's bank code as 9(3), as the builders compare it with their own.
QString CodigoBanco3(const TTitulo& t);
// Whether CodigoBanco3 is codigo, without making the text: asked once a slip.
bool DoBanco(const TTitulo& t, const char* codigo);
// Street, a blank, number, a blank, complement; the view lasts until the thread's next call.
QStringView EnderecoSacado(const TTitulo& t);
// "A" for adSim, "N" otherwise.
QStringView Aceite(const TTitulo& t);
// "01", "02", "03" (or the layout's own codes) for the three inscription kinds.
TTipoInscricao InscricaoDe(QStringView codigo, QStringView fisica, QStringView juridica);

// A CPF or CNPJ of a return: without the blanks around it, and of more than fourteen
// characters its fourteen right-most when the ones before them are zeros. A CPF keeps its
// leading zeros up to fourteen, the positions of the report's mask. A number that then is no
// CPF or CNPJ of its kind (InscricaoAceita), and a blank field, are the positions as they
// stand; tiOutro's too.
QStringView DocumentoLido(QStringView texto, TTipoInscricao tipo);
// The person's NumeroCPFCGC from a return field, by the kind its record gave before it.
template <typename P>
void AtribuirDocumento(Compartilhado<P>& pessoa, QStringView texto)
{
    Atribuir(pessoa, CAMPO(NumeroCPFCGC), DocumentoLido(texto, std::as_const(pessoa)->TipoInscricao));
}

// The refusal of a slip of another bank by a writer whose own bank is codigo - nome.
[[noreturn]] void TituloDeOutroBanco(const TTitulo& t, const char* codigo, const char* nome);

[[noreturn]] void RetornoVazio();
// A return file that lacks a closing record ("trailer de lote do lote 1", "trailer de
// arquivo"), and where that shows: "a linha 7 traz o trailer de arquivo", or, with noFim,
// "o arquivo termina na linha 6".
[[noreturn]] void RetornoIncompleto(const TCobranca& cobranca, const QString& registro, const QString& onde,
                                    bool noFim = false);
[[noreturn]] void OcorrenciaInvalida(const TTitulo& t);

inline const TContaBancaria& Conta(const Contexto& c) { return c.titulo.Cedente->ContaBancaria; }
inline const TCedente& Cedente(const Contexto& c) { return c.titulo.Cedente; }
inline const TPessoa& Sacado(const Contexto& c) { return c.titulo.Sacado; }

} // namespace tarok::boleto::cnab
