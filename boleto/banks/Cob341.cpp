// Banco Itaú.
#include "boleto/banks/Cob341.h"
#include "boleto/BancoRegras.h"
#include "boleto/CobrancaErro.h"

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

// The account's digit as the bank computes it, and the one the slip types beside it.
void conferirDigitoConta(const TTitulo& t, const Digito& calculado)
{
    const QStringView digitado = DigitoConta(t).texto;
    if (digitado.isEmpty() || mesmoDigito(digitado, calculado))
        return;
    throw ErroCobranca(QStringLiteral("O %1 traz o dígito %2, e o banco 341 dá o dígito %3 à agência %4 e conta %5 (módulo "
                                      "10): o banco não acharia a conta")
                           .arg(CampoDoTitulo(QStringLiteral("Cedente.ContaBancaria.DigitoConta"), t),
                                digitado.toString(), TextoDigito(calculado), CodigoAgencia(t).texto.toString(),
                                NumeroConta(t).texto.toString()));
}

Digitos agenciaConta(const TTitulo& t)
{
    return Digitos() << zeros(CodigoAgencia(t), 4) << zeros(NumeroConta(t), 5);
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    const Digitos agencia = agenciaConta(t);
    // The account's digit first: a slip whose fields hold several non-digits is refused
    // naming the same one as ever.
    const Digito digitoConta = modulo10(agencia);
    conferirDigitoConta(t, digitoConta);
    c << zeros(Carteira(t), 3) << zeros(NossoNumero(t), 8) << digito(t) << agencia << digitoConta << "000";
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

void ConferirDigitoConta341(const TTitulo& t)
{
    if (!DigitoConta(t).texto.isEmpty())
        conferirDigitoConta(t, modulo10(agenciaConta(t)));
}

ClasseBanco classeBanco341 = classeBanco<campoLivre, digito>("TBanco341", nome, formatar, nullptr, nullptr);

} // namespace tarok::boleto
