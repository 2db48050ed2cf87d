// Banco Itaú.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Itaú S.A."); }

// The carteiras whose digit the bank computes without agency and account.
bool semAgenciaConta(const TextoFixo<3>& carteira)
{
    for (const char* c : {"126", "131", "146", "150", "168"})
        if (carteira == c)
            return true;
    return false;
}

Digito digito(const TTitulo& t)
{
    const TextoFixo<3> carteira = TextoFixo<3>() << zeros(Carteira(t), 3);
    if (semAgenciaConta(carteira))
        return modulo10(Digitos() << carteira << zeros(NossoNumero(t), 8));
    return modulo10(Digitos() << zeros(CodigoAgencia(t), 4) << zeros(NumeroConta(t), 5)
                              << carteira << zeros(NossoNumero(t), 8));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    const Digitos agenciaConta = Digitos() << zeros(CodigoAgencia(t), 4) << zeros(NumeroConta(t), 5);
    // The account's digit first: a slip whose fields hold several non-digits is refused
    // naming the same one as ever.
    const Digito digitoConta = modulo10(agenciaConta);
    c << zeros(Carteira(t), 3) << zeros(NossoNumero(t), 8) << digito(t) << agenciaConta << digitoConta << "000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(CodigoCedente(t), 5) + "-"
        + guardado(DigitoCodigoCedente(t));
    x.ANossoNumero = Z(Carteira(t), 3) + "/" + Z(NossoNumero(t), 8) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    especieDMUsoAparado(t, x);
}

} // namespace

ClasseBanco classeBanco341 = classeBanco<campoLivre, digito>("TBanco341", nome, formatar, nullptr, nullptr);

} // namespace tarok::boleto
