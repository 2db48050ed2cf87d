// Sicoob.
#include "boleto/BancoRegras.h"
#include "boleto/banks/Cob756.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("SICOOB"); }

} // namespace

namespace {

// The 21 digits weighted 3, 1, 9, 7 from the left.
Digito digitoSicoob(const Digitos& texto)
{
    // Weights are tied to positions from the left, so each field must keep its full width. Agency
    // 1, beneficiary 19 and number 2 give 7 + 3 + 9 + 6 = 25; 25 mod 11 is 3, and the digit is 8.
    static const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (int i = 0; i < texto.size(); ++i)
        soma += ValorDigito(QLatin1Char(texto[i])) * pesos[i % 4];
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0.
    return DigitoDe(r > 1 ? 11 - r : 0);
}

} // namespace

QString CalcularDigitoSicoob(const QString& agencia, const QString& cedente, const QString& nossoNumero)
{
    return digitoSicoob(Digitos() << zeros(agencia, 4) << zeros(cedente, 10) << zeros(nossoNumero, 7));
}

namespace {

// A fitted field fitted once more, as CalcularDigitoSicoob fits the fields handed to it (a
// blank that folding left at an end moves).
Digitos refeito(const Digitos& d, int n)
{
    QChar q[Digitos::capacidade];
    for (int i = 0; i < d.size(); ++i)
        q[i] = QLatin1Char(d[i]);
    return Digitos() << zeros(QStringView(q, d.size()), n);
}

Digito digito(const TTitulo& t)
{
    // The beneficiary code and its digit are joined into ten positions, the form
    // CalcularDigitoSicoob takes as cedente, so both ways weigh the same 4 + 10 + 7 digits.
    return digitoSicoob(Digitos() << refeito(Digitos() << zeros(CodigoAgencia(t), 4), 4)
                                  << refeito(Digitos() << zeros(CodigoCedente(t), 9)
                                                       << zeros(DigitoCodigoCedente(t), 1), 10)
                                  << refeito(Digitos() << zeros(NossoNumero(t), 7), 7));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Widths 1 + 4 + 2 + 6 + 1 + 7 + 1 + 3 make the 25 positions. Leading zeros are dropped from
    // the beneficiary code first, so one stored as 000123456 fits its six positions.
    c << zeros(Carteira(t), 1) << zeros(CodigoAgencia(t), 4) << zeros(Carteira(t), 2)
      << zeros(semZerosEsquerda(CodigoCedente(t)), 6)
      << zeros(DigitoCodigoCedente(t), 1) << zeros(NossoNumero(t), 7) << digito(t)
      << zerosDireita(Parcela(t), 3);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(semZerosEsquerda(CodigoCedente(t)), 6)
        + guardado(DigitoCodigoCedente(t));
    // The account's setting affects only the printed number; the bar code carries the digit either
    // way.
    x.ANossoNumero = conta(t).ImprimirDigitoBoleto == 1 ? Z(NossoNumero(t), 7) + "-" + digito(t) : Z(NossoNumero(t), 7);
    x.ACarteira = Z(Carteira(t), 1);
    especieDMUsoAparado(t, x);
}

} // namespace

ClasseBanco classeBanco756 = classeBanco<campoLivre, digito>("TBanco756", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
