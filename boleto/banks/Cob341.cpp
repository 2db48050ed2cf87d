// Banco Itaú.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Itaú S.A."); }

Digito digito(const TTitulo& t)
{
    return modulo10(Digitos() << zeros(conta(t).CodigoAgencia, 4) << zeros(conta(t).NumeroConta, 5)
                              << zeros(t.Carteira, 3) << zeros(t.NossoNumero, 8));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    const Digitos agenciaConta = Digitos() << zeros(conta(t).CodigoAgencia, 4) << zeros(conta(t).NumeroConta, 5);
    // The account's digit first: a slip whose fields hold several non-digits is refused
    // naming the same one as ever.
    const Digito digitoConta = modulo10(agenciaConta);
    c << zeros(t.Carteira, 3) << zeros(t.NossoNumero, 8) << digito(t) << agenciaConta << digitoConta << "000";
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

ClasseBanco classeBanco341 = classeBanco<campoLivre, digito>("TBanco341", nome, formatar, nullptr, nullptr);

} // namespace tarok::boleto
