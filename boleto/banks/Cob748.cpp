// Sicredi.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("SICREDI"); }

// The beneficiary code, or the account when the code is empty or all zeros.
QString cedenteOuConta(const TTitulo& t)
{
    const QString c = Z(cedente(t).CodigoCedente, 5);
    return c == QLatin1String("00000") ? Z(conta(t).NumeroConta, 5) : c;
}

QString digito(const TTitulo& t)
{
    return Modulo11(Z(conta(t).CodigoAgencia, 4) + Z(conta(t).PostoAgencia, 2) + cedenteOuConta(t)
                    + Z(t.NossoNumero, 8), 9);
}

QString campoLivre(const TTitulo& t)
{
    const QString campo = QLatin1String(t.CobrancaRegistrada == 1 ? "1" : "3") + Z(t.Carteira, 1)
        + Z(t.NossoNumero + digito(t), 9) + Z(conta(t).CodigoAgencia, 4) + Z(conta(t).PostoAgencia, 2)
        + cedenteOuConta(t) + "10";
    return campo + Modulo11(campo, 9);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "." + conta(t).PostoAgencia + "."
        + Z(cedente(t).CodigoCedente, 5);
    x.ANossoNumero = Z(t.NossoNumero.left(2), 2) + "/" + Z(t.NossoNumero.mid(2, 6), 6) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = usoBanco7(t, x.AUsoBanco);
}

} // namespace

ClasseBanco classeBanco748{"TBanco748", nome, campoLivre, digito, formatar, falsoRetorno, falso};

} // namespace tarok::boleto
