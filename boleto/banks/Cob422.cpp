// Banco Safra.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Safra"); }

Digito digito(const TTitulo& t)
{
    return DigitoDe(ValorModulo11Base((Digitos() << zeros(t.NossoNumero, 8)).vista(), 9));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << '7' << zeros(conta(t).CodigoAgencia, 5) << zeros(conta(t).NumeroConta, 8)
      << zeros(cedente(t).DigitoCodigoCedente, 1) << zeros(t.NossoNumero, 8) << digito(t) << '2';
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 5) + "/" + Z(cedente(t).CodigoCedente, 8) + "-"
        + Z(cedente(t).DigitoCodigoCedente, 1);
    x.ANossoNumero = Z(t.NossoNumero, 8) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("422", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("422", nome); }

} // namespace

ClasseBanco classeBanco422 = classeBanco<campoLivre, digito>("TBanco422", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
