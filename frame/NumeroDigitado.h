#pragma once
#include "frame/FormatSettings.h"
#include <QString>

namespace tarok::frame {

// A number a person typed, read once under the library's format settings (see
// TryStrToFloatGrouped): it means one number, or it is refused.
struct NumeroDigitado {
    enum Leitura {
        Numero,        // read
        NaoNumero,     // no number at all ("abc", "")
        MarcaDeMilhar, // a thousands separator that could be the decimal one, or grouped wrongly
    };
    Leitura leitura = NaoNumero;
    double valor = 0;
    // The number as programs read it (SQL, files): its digits as typed, "." for the decimal
    // separator, no grouping; empty unless read.
    QString textoPrograma;
    // Whether it was typed with a decimal separator or an exponent.
    bool fracionario = false;

    bool lido() const { return leitura == Numero; }
};

NumeroDigitado LeNumero(const QString& texto, const FormatSettings& settings = LibraryFormatSettings());

// The refusal of a text typed for a number into a field, in the windows' language: it names
// the text and the field and shows how the settings write a number.
QString MensagemNumeroRecusado(const QString& texto, const QString& campo,
                               const FormatSettings& settings = LibraryFormatSettings());

// A number typed into a field; anything else is refused with EConvertError carrying
// MensagemNumeroRecusado.
double LeNumeroDigitado(const QString& texto, const QString& campo);

} // namespace tarok::frame
