// Banco Real ABN AMRO.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Real ABN AMRO"); }
QString digito(const TTitulo& t) { return digitoReal(t); }

QString campoLivre(const TTitulo& t)
{
    const QString ag = Z(conta(t).CodigoAgencia, 4);
    const QString cc = Z(conta(t).NumeroConta, 7);
    const QString nn = Z(t.NossoNumero, 13);
    return ag + cc + Modulo10(nn + ag + cc) + nn;
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    const QString ag = Z(conta(t).CodigoAgencia, 4);
    const QString cc = Z(conta(t).NumeroConta, 7);
    x.AAgenciaCodigoCedente = ag + "/" + cc + "-" + Modulo10(Z(t.NossoNumero, 7) + ag + cc);
    x.ANossoNumero = Z(t.NossoNumero, 7);
    x.ACarteira = Z(t.Carteira, 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("356", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("356", nome); }

} // namespace

ClasseBanco classeBanco356{"TBanco356", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
