// Banco Finaxis.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco FINAXIS"); }

QString digito(const TTitulo& t) { return digitoP(Z(t.Carteira, 2) + Z(t.NossoNumero, 10)); }

QString campoLivre(const TTitulo& t)
{
    return Z(cedente(t).CodigoCedente, 12) + Z(t.NossoNumero, 10) + Z(t.Carteira, 2) + "3";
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

ClasseBanco classeBanco094{"TBanco094", nome, campoLivre, digito, formatar, falsoRetorno, falso};

} // namespace tarok::boleto
