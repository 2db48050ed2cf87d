// Banco Pine: the digit follows the number without a hyphen.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Pine S/A"); }
// The digit comes from the rule shared with banks 604 and 707, so a change in
// digitoAgenciaCarteira reaches their slips too.
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(CodigoCedente(t), 7);
    // Agency 1, portfolio 121, number 123 and digit 7 print as 0001/121/00000001237: the last
    // character of the final group is the digit, not part of the number.
    x.ANossoNumero = Z(CodigoAgencia(t), 4) + "/" + Z(Carteira(t), 3) + "/" + Z(NossoNumero(t), 10) + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = conta(t).UsoBanco;
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("643", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("643", nome); }

} // namespace

ClasseBanco classeBanco643 = classeBanco<campoLivre, digito>("TBanco643", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
