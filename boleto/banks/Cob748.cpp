// Sicredi.
#include "boleto/BancoRegras.h"
#include <QVarLengthArray>

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("SICREDI"); }

// The beneficiary code, or the account when the code is empty or all zeros.
TextoFixo<5> cedenteOuConta(const TTitulo& t)
{
    const TextoFixo<5> c = TextoFixo<5>() << zeros(CodigoCedente(t), 5);
    return c == "00000" ? TextoFixo<5>() << zeros(NumeroConta(t), 5) : c;
}

Digito digito(const TTitulo& t)
{
    return modulo11(Digitos() << zeros(CodigoAgencia(t), 4) << zeros(PostoAgencia(t), 2)
                              << cedenteOuConta(t) << zeros(NossoNumero(t), 8), 9);
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // The stored nosso número, without the blanks around it, followed by its digit and
    // fitted as one text: the digit has refused a number of more than eight positions already.
    const Digito d = digito(t);
    const QStringView numero = NossoNumero(t).texto;
    QVarLengthArray<QChar, 32> nossoNumero(numero.begin(), numero.end());
    for (int i = 0; i < d.size(); ++i)
        nossoNumero.append(QLatin1Char(d[i]));
    c << (t.CobrancaRegistrada == 1 ? '1' : '3') << zeros(Carteira(t), 1)
      << zeros(QStringView(nossoNumero.data(), nossoNumero.size()), 9) << zeros(CodigoAgencia(t), 4)
      << zeros(PostoAgencia(t), 2) << cedenteOuConta(t) << "10";
    c << DigitoDe(ValorModulo11(c.vista(), 9));
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "." + guardado(PostoAgencia(t)) + "."
        + Z(CodigoCedente(t), 5);
    // Split once zero-filled to the eight positions of the bar code: "123" is 00/000123, as
    // "00000123" is.
    const QString n = Z(NossoNumero(t), 8);
    x.ANossoNumero = n.left(2) + "/" + n.mid(2) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = usoBanco7(t, x.AUsoBanco);
}

} // namespace

ClasseBanco classeBanco748 = classeBanco<campoLivre, digito>("TBanco748", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
