// Santander.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Builds Santander's bar-code free field and printed texts, and registers them with refusing
// remittance and return handlers. digito() feeds both the field and the page, so the two carry the
// same check digit.
QString nome() { return QStringLiteral("Santander"); }

Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(NossoNumero(t), 12), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Widths add up to 25: 1 + 7 + 12 + 1 + 1 + 3.
    c << '9' << zeros(CodigoCedente(t), 7) << zeros(NossoNumero(t), 12) << digito(t) << '0'
      << zeros(Carteira(t), 3);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    const Campo ced = CodigoCedente(t);
    // An eight-character code is given width 9 on the page, one of seven or fewer width 7.
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(ced, ced.texto.size() > 7 ? 9 : 7);
    x.ANossoNumero = Z(NossoNumero(t), NossoNumero(t).texto.size() > 7 ? 12 : 7) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("033", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("033", nome); }

} // namespace

ClasseBanco classeBanco033 = classeBanco<campoLivre, digito>("TBanco033", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
