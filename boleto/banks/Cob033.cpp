// Santander.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Santander"); }

QString digito(const TTitulo& t) { return Modulo11(Z(t.NossoNumero, 12), 9); }

QString campoLivre(const TTitulo& t)
{
    return "9" + Z(cedente(t).CodigoCedente, 7) + Z(t.NossoNumero, 12) + digito(t) + "0" + Z(t.Carteira, 3);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    const QString& ced = cedente(t).CodigoCedente;
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(ced, ced.size() > 7 ? 9 : 7);
    x.ANossoNumero = Z(t.NossoNumero, t.NossoNumero.size() > 7 ? 12 : 7) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("033", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("033", nome); }

} // namespace

ClasseBanco classeBanco033{"TBanco033", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
