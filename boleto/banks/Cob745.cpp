// Citibank.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("CITIBANK"); }

QString digito(const TTitulo& t) { return Modulo11Padrao(Z(t.NossoNumero, 11)); }

QString campoLivre(const TTitulo& t)
{
    return "3" + Z(t.Carteira, 3) + Z(cedente(t).CodigoConvenio, 9) + Z(t.NossoNumero, 11) + digito(t);
}

// The portfolio box keeps what was handed in.
void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(cedente(t).CodigoConvenio, 9);
    x.ANossoNumero = Z(t.NossoNumero, 10) + "-" + digito(t);
    if (t.EspecieDocumento == edDuplicataMercantil)
        x.AEspecieDocumento = QStringLiteral("DM");
    else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
        x.AEspecieDocumento = QStringLiteral("DMI");
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("745", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("745", nome); }

} // namespace

ClasseBanco classeBanco745{"TBanco745", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
