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
    // Its significant digits as typed (see DigitosSignificativos); 0 unless read.
    int digitosSignificativos = 0;

    bool lido() const { return leitura == Numero; }
    // Read, and every digit of it kept by a floating-point field.
    bool cabeEmPontoFlutuante() const { return lido() && digitosSignificativos <= kDigitosPontoFlutuante; }

    // The significant decimal digits a floating-point field (a double) always keeps: a
    // number with more may come back as another.
    static constexpr int kDigitosPontoFlutuante = 15;
};

NumeroDigitado LeNumero(const QString& texto, const FormatSettings& settings = LibraryFormatSettings());

// The significant digits of a number's text: its digits from the first to the last that is
// not 0, before any exponent ("0,012300" has 3, "123.000" has 3, "1,5E3" has 2).
int DigitosSignificativos(const QString& texto);

// The refusal of a text typed for a number into a field, in the windows' language: it names
// the text and the field and shows how the settings write a number.
QString MensagemNumeroRecusado(const QString& texto, const QString& campo,
                               const FormatSettings& settings = LibraryFormatSettings());

// A number typed into a floating-point field; anything else, and a number with more
// significant digits than such a field keeps, is refused with EConvertError carrying
// MensagemNumeroRecusado.
double LeNumeroDigitado(const QString& texto, const QString& campo);

} // namespace tarok::frame
