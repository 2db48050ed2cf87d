// Banco Pine: the digit follows the number without a hyphen.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Pine S/A"); }
QString digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
QString campoLivre(const TTitulo& t) { return campoLivreAgenciaCarteira(t); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(cedente(t).CodigoCedente, 7);
    x.ANossoNumero = Z(conta(t).CodigoAgencia, 4) + "/" + Z(t.Carteira, 3) + "/" + Z(t.NossoNumero, 10) + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = conta(t).UsoBanco;
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("643", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("643", nome); }

} // namespace

ClasseBanco classeBanco643{"TBanco643", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
