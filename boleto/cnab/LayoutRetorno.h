#pragma once
// How a return file's layout shows in its lines: by the length of the first record, and, for
// CNAB 240, by its fixed fields when it lost its trailing blanks; and what a line must be to
// be read as a record at all.
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"
#include <QString>
#include <QStringView>

namespace tarok::boleto::cnab {

constexpr qsizetype kRegistro240 = 240;
constexpr qsizetype kRegistro400 = 400;

// laCNAB240 for a first line of 240 characters, or of fewer when it is a CNAB 240 file header
// that lost its trailing blanks (as some portals and editors leave them): a bank code of three
// digits at 1-3, lot "0000" at 4-7 and record type "0" at 8. laCNAB400 for 400 characters;
// laOutro for anything else. A CNAB 400 line ends with its sequence number and never loses
// its trailing blanks.
TLayoutArquivo LayoutDoHeader(QStringView primeira);

// Why a file header of the right length is no header of a return, for the refusals after the
// file's name: position 143 of a CNAB 240 one does not hold "2" ("o header de arquivo na
// linha 1 traz \"1\" na posição 143, e um retorno traz 2"); a CNAB 400 one does not start
// with "02RETORNO01COBRANCA"; a first line of neither length, or none that is not blank.
QString MotivoNaoRetorno240(QStringView header, qsizetype numeroLinha);
QString MotivoNaoRetorno400(qsizetype numeroLinha);
QString MotivoSemLayout(QStringView header, qsizetype numeroLinha);

// The index of the file header: blank lines before it are passed over, as they are between
// records. 0 when every line is blank, so that the header read is the (blank) first line.
qsizetype IndiceDoHeader(const LinhasArquivo& retorno);

// The file trailer (at line linhaTrailer) ends a return: a record after it (numeroLinha),
// in either layout, would be read beyond what the trailer counts (a payment appended, or
// given twice). Only blank lines, and a Ctrl-Z with only line ends and blanks after it,
// which the lines leave out, follow it.
[[noreturn]] void RegistroDepoisDoTrailer(qsizetype numeroLinha, qsizetype linhaTrailer);

// A Ctrl-Z (0x1A) that is the line's first character other than blanks is the file's old
// end mark, and the lines keep it only where more than line ends and blanks follow it (a
// record, another Ctrl-Z): what follows it was never meant to be read, and would be read past
// the file's end. Raises ErroCobranca naming the Ctrl-Z, its line (numeroLinha from 1) and
// its position; any other line passes. Looked at before the line is read as a record, also
// after the file trailer, so that the refusal names the Ctrl-Z a line that looks blank holds.
void ConferirFimDeArquivo(QStringView linha, qsizetype numeroLinha);

// A record holds no control character (a tab, or any other character below 0x20, DEL, or one
// of 0x80 to 0x9F, the bytes Windows-1252 leaves undefined; the line ends are not in the
// line): one there was put by an editor or a transfer, in place of
// characters the fields after it would be read shifted by. Raises ErroCobranca naming the
// line (numeroLinha from 1) and the position of the first one; a Ctrl-Z first on its line is
// refused as the file's end mark (ConferirFimDeArquivo).
void ConferirCaracteres(QStringView linha, qsizetype numeroLinha);

// A record longer than its layout's `tamanho` raises ErroCobranca naming the line and its
// length: a character put inside it (a byte of a UTF-8 letter in a Windows-1252 file) shifts
// every field after it, which would be read as others.
void ConferirNaoLonga(QStringView linha, qsizetype tamanho, qsizetype numeroLinha);

// A CNAB 240 line as the layout has it: one that lost its trailing blanks is read with them
// put back, in `buffer`; a whole line is returned as it is. A shorter line whose last
// character is a blank did not lose only its trailing blanks (cutting them leaves a line that
// ends in another character) and raises ErroCobranca naming the line and its length, as a
// longer line does (ConferirNaoLonga). `linha`
// is the buffer's text, as LinhasArquivo::linha leaves it, or a text outside the buffer. The
// view lives as long as the buffer is left alone.
QStringView Completa240(QStringView linha, QString& buffer, qsizetype numeroLinha);

} // namespace tarok::boleto::cnab
