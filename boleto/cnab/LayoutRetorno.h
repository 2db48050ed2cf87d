#pragma once
// How a return file's layout shows in its lines: by the length of the first one, and, for
// CNAB 240, by its fixed fields when it lost its trailing blanks.
#include "boleto/Cobranca.h"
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

// A CNAB 240 line as the layout has it: one that lost its trailing blanks is read with them
// put back, in `buffer`; a whole line is returned as it is. `linha` is the buffer's text, as
// LinhasArquivo::linha leaves it, or a text outside the buffer. The view lives as long as the
// buffer is left alone.
QStringView Completa240(QStringView linha, QString& buffer);

} // namespace tarok::boleto::cnab
