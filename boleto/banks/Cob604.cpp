// Banco Industrial do Brasil.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }
QString digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
QString campoLivre(const TTitulo& t) { return campoLivreAgenciaCarteira(t); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + Z(conta(t).DigitoAgencia, 1) + "/"
        + Z(cedente(t).CodigoCedente, 8) + Z(cedente(t).DigitoCodigoCedente, 1);
    x.ANossoNumero = Z(conta(t).CodigoAgencia, 4) + Z(conta(t).DigitoAgencia, 1) + "/" + Z(t.Carteira, 3) + "/"
        + Z(t.NossoNumero, 10) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("604", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("604", nome); }

} // namespace

ClasseBanco classeBanco604{"TBanco604", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
