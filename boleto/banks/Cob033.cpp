// Santander.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Santander"); }

Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(t.NossoNumero, 12), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << '9' << zeros(cedente(t).CodigoCedente, 7) << zeros(t.NossoNumero, 12) << digito(t) << '0'
      << zeros(t.Carteira, 3);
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

ClasseBanco classeBanco033 = classeBanco<campoLivre, digito>("TBanco033", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
