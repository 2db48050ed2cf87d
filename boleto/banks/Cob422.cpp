// Banco Safra.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Safra"); }

QString digito(const TTitulo& t) { return Modulo11Base(Z(t.NossoNumero, 8), 9); }

QString campoLivre(const TTitulo& t)
{
    return "7" + Z(conta(t).CodigoAgencia, 5) + Z(conta(t).NumeroConta, 8) + Z(cedente(t).DigitoCodigoCedente, 1)
        + Z(t.NossoNumero, 8) + digito(t) + "2";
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

ClasseBanco classeBanco422{"TBanco422", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
