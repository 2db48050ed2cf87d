// Banco Finaxis.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco FINAXIS"); }

Digito digito(const TTitulo& t)
{
    return digitoP((Digitos() << zeros(t.Carteira, 2) << zeros(t.NossoNumero, 10)).vista());
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << zeros(cedente(t).CodigoCedente, 12) << zeros(t.NossoNumero, 10) << zeros(t.Carteira, 2) << '3';
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "-" + conta(t).DigitoAgencia + "/"
        + Z(cedente(t).CodigoCedente, larguraCedente(t)) + "-" + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(t.NossoNumero.left(10), 10) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = usoBanco7(t, x.AUsoBanco);
}

} // namespace

ClasseBanco classeBanco094 = classeBanco<campoLivre, digito>("TBanco094", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
