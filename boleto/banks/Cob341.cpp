// Banco Itaú.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Itaú S.A."); }

QString digito(const TTitulo& t)
{
    return Modulo10(Z(conta(t).CodigoAgencia, 4) + Z(conta(t).NumeroConta, 5) + Z(t.Carteira, 3)
                    + Z(t.NossoNumero, 8));
}

QString campoLivre(const TTitulo& t)
{
    const QString ag = Z(conta(t).CodigoAgencia, 4);
    const QString cc = Z(conta(t).NumeroConta, 5);
    return Z(t.Carteira, 3) + Z(t.NossoNumero, 8) + digito(t) + ag + cc + Modulo10(ag + cc) + "000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(cedente(t).CodigoCedente, 5) + "-"
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(t.Carteira, 3) + "/" + Z(t.NossoNumero, 8) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}

} // namespace

ClasseBanco classeBanco341{"TBanco341", nome, campoLivre, digito, formatar, nullptr, nullptr};

} // namespace tarok::boleto
