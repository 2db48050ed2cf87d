// Banco Original.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral(" Banco Original S/A"); }
QString digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
QString campoLivre(const TTitulo& t) { return campoLivreAgenciaCarteira(t); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 5) + "/" + Z(cedente(t).CodigoCedente, 8)
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(conta(t).CodigoAgencia, 4) + Z(conta(t).DigitoAgencia, 1) + "/" + Z(t.Carteira, 3) + "/"
        + Z(t.NossoNumero, 10) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("212", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("212", nome); }

} // namespace

ClasseBanco classeBanco212{"TBanco212", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
