// Banco Daycoval.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("DAYCOVAL"); }
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "-" + conta(t).DigitoAgencia + "/"
        + Z(cedente(t).CodigoCedente, 7) + "-" + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(conta(t).CodigoAgencia, 4) + conta(t).DigitoAgencia + "/" + Z(t.Carteira, 3) + "/"
        + Z(t.NossoNumero, 10) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = conta(t).UsoBanco;
}

} // namespace

ClasseBanco classeBanco707 = classeBanco<campoLivre, digito>("TBanco707", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
