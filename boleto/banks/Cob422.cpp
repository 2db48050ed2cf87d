// Banco Safra.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Lays out Banco Safra's free field and page texts, sharing one check digit over the eight digits
// of the nosso número. Remittance and return are refused.
QString nome() { return QStringLiteral("Banco Safra"); }

Digito digito(const TTitulo& t)
{
    return DigitoDe(ValorModulo11Base((Digitos() << zeros(NossoNumero(t), 8)).vista(), 9));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // The account number is followed by the beneficiary code's digit, not the account's own. 1 + 5
    // + 8 + 1 + 8 + 1 + 1 = 25.
    c << '7' << zeros(CodigoAgencia(t), 5) << zeros(NumeroConta(t), 8)
      << zeros(DigitoCodigoCedente(t), 1) << zeros(NossoNumero(t), 8) << digito(t) << '2';
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 5) + "/" + Z(CodigoCedente(t), 8) + "-"
        + Z(DigitoCodigoCedente(t), 1);
    x.ANossoNumero = Z(NossoNumero(t), 8) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("422", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("422", nome); }

} // namespace

ClasseBanco classeBanco422 = classeBanco<campoLivre, digito>("TBanco422", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
