#pragma once
// The design of the slip page: the shared grid of the payer's receipt, registration and
// compensation forms, the delivery band and the logos, as TBoleto has them. The other
// layouts build the same and then change what differs.
#include "boleto/LayoutBoleto.h"
#include "boleto/LogoBanco.h"

namespace tarok::boleto::desenho {

// The four bands, empty, at TBoleto's heights (delivery 187, receipt 367, registration 339,
// compensation 378); returns them in that order.
struct Bandas {
    report::Band* entrega;
    report::Band* recibo;
    report::Band* registro;
    report::Band* compensacao;
};
Bandas CriarBandas(report::Report& r, double alturaRecibo = 367, double alturaRegistro = 339,
                   double alturaCompensacao = 378);

// The grid boxes, captions, data labels, rulings and band-only texts of TBoleto in one band.
void Grade(report::Band& b, Faixa f);
void Entrega(report::Band& b);
// One image a bank with a logo in the band, at the top-left corner.
void Logos(report::Band& b, Faixa f);

// The image component of a bank's logo in a band; empty when the band has none for it.
QString NomeImagemLogo(const LogoBanco& logo, Faixa f);

} // namespace tarok::boleto::desenho
