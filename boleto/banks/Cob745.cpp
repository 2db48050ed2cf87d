// Citibank.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("CITIBANK"); }

// Modulo11Padrao: weights 2 to 9.
Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(t.NossoNumero, 11), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << '3' << zeros(t.Carteira, 3) << zeros(cedente(t).CodigoConvenio, 9) << zeros(t.NossoNumero, 11)
      << digito(t);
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

ClasseBanco classeBanco745 = classeBanco<campoLivre, digito>("TBanco745", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
