#pragma once
// The banks' logos on the slip pages. No bank's own picture ships with the library: each
// logo is the bank's name drawn in the layout's font.
#include <QImage>
#include <QString>
#include <span>

namespace tarok::boleto {

struct LogoBanco {
    const char* codigo;   // three digits
    const char* nome;     // the name part of the image components (imgNomeBancoItau)
    const char* legenda;  // what the picture shows
};

// The banks with a logo on TBoleto, in the layout's order.
std::span<const LogoBanco> LogosBoleto();
const LogoBanco* LogoDoBanco(const QString& codigo);

// The picture of a logo, drawn once and shared.
QImage FiguraLogo(const QString& legenda);

} // namespace tarok::boleto
