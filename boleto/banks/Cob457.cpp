// UY3.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("UY3"); }
Digito digito(const TTitulo& t) { return digitoCarteira11(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreCarteira11(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "-" + conta(t).DigitoAgencia + "/"
        + Z(cedente(t).CodigoCedente, larguraCedente(t)) + "-" + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(t.Carteira, 2) + "/" + Z(t.NossoNumero, 11) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = conta(t).UsoBanco;
}

} // namespace

ClasseBanco classeBanco457 = classeBanco<campoLivre, digito>("TBanco457", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
