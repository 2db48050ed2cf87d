// Banco Real.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Builds Banco Real's free field and page texts from the agency, the account and the nosso número,
// with the check digit coming from the shared digitoReal(). Remittance and return files are
// refused.
QString nome() { return QStringLiteral("Banco Real S.A."); }
Digito digito(const TTitulo& t) { return digitoReal(t); }

// The nosso-número digit is not part of it.
void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // 4 + 7 + 1 + 13 fill the 25 positions.
    c << zeros(CodigoAgencia(t), 4) << zeros(NumeroConta(t), 7) << zeros(DigitoConta(t), 1)
      << zeros(NossoNumero(t), 13);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(NumeroConta(t), 7) + "-"
        + guardado(DigitoConta(t));
    // Width 15 on the page, against thirteen positions in the bar code.
    x.ANossoNumero = Z(NossoNumero(t), 15) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 1);
    x.AEspecieDocumento.clear();
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("275", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("275", nome); }

} // namespace

ClasseBanco classeBanco275 = classeBanco<campoLivre, digito>("TBanco275", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
