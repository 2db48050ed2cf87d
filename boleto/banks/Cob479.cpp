// BankBoston.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Bank Boston"); }

// The number is fitted to eight positions here, whatever width it has elsewhere. Zeros on the left
// add nothing to a modulo 11 sum, so 123 and 00000123 give the same digit.
Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(NossoNumero(t), 8), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Widths 9 + 14 + 1 + 1 fill the 25 positions of the bar code's free field.
    c << zeros(CodigoCedente(t), 9) << zeros(NossoNumero(t), 14) << digito(t) << '8';
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = guardado(CodigoAgencia(t)) + "/" + guardado(CodigoCedente(t));
    x.ANossoNumero = B(NossoNumero(t), 14) + "-" + digito(t);
    x.ACarteira = E(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("479", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("479", nome); }

} // namespace

ClasseBanco classeBanco479 = classeBanco<campoLivre, digito>("TBanco479", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
