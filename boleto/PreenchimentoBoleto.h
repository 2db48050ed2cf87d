#pragma once
// The fill that the four slip layouts share: the same steps in the same order, with the
// differences of each layout kept in one place.
#include "boleto/BancoRegistro.h"
#include "boleto/LayoutBoleto.h"

namespace tarok::boleto {

class TTitulo;

enum class TipoLayout { Geral, Banco021, Banco104, SemRegistro };

// The layout the slip's pages take: TBoletoSemRegistro for unregistered 399, TBoleto104,
// TBoleto021, else TBoleto.
TipoLayout TipoLayoutDoTitulo(const TTitulo& titulo);

// The texts of the page's five boxes and the bank's name, with every check the page makes
// before it draws: the nosso número blank, zero or no number, the bank's own texts, a bank
// without class or name. A slip's line takes them too, so that a slip is refused alike with
// or without its pages.
struct TextosPagina {
    TextosBoleto caixas;
    QString nomeBanco;
};
TextosPagina TextosDaPagina(const TTitulo& titulo, TipoLayout tipo);

// The bank-code text of the slip's page (TBoleto, TBoletoSemRegistro): the code, "-" and its
// digit, or the bank's own form ("748-X", "094-1", "329-8", "237-2" and "237-4" for 237 with
// correspondent 229 or 707).
QString TextoCodigoBanco(const TTitulo& titulo);

// Turns the slip into the layout's captions, pictures, fonts, positions and bands. Raises
// before touching any component when the nosso número is blank, zero or no number.
void PreencherBoleto(TTitulo& titulo, TLayoutBoleto& layout, TipoLayout tipo);

} // namespace tarok::boleto
