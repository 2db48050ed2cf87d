// Sicoob.
#include "boleto/BancoRegras.h"
#include "boleto/banks/Cob756.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("SICOOB"); }

} // namespace

QString CalcularDigitoSicoob(const QString& agencia, const QString& cedente, const QString& nossoNumero)
{
    static const int pesos[] = {3, 1, 9, 7};
    const QString texto = Z(agencia, 4) + Z(cedente, 10) + Z(nossoNumero, 7);
    int soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        soma += ValorDigito(texto[i]) * pesos[i % 4];
    const int r = soma % 11;
    return QString::number(r > 1 ? 11 - r : 0);
}

namespace {

QString digito(const TTitulo& t)
{
    return CalcularDigitoSicoob(Z(conta(t).CodigoAgencia, 4),
                                Z(cedente(t).CodigoCedente, 9) + Z(cedente(t).DigitoCodigoCedente, 1),
                                Z(t.NossoNumero, 7));
}

QString campoLivre(const TTitulo& t)
{
    return Z(t.Carteira, 1) + Z(conta(t).CodigoAgencia, 4) + Z(t.Carteira, 2)
        + Z(RemoverZerosEsquerda(cedente(t).CodigoCedente), 6) + Z(cedente(t).DigitoCodigoCedente, 1)
        + Z(t.NossoNumero, 7) + digito(t) + FormatarTexto(t.Parcela, 3, true, QLatin1Char('0'));
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(RemoverZerosEsquerda(cedente(t).CodigoCedente), 6)
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = conta(t).ImprimirDigitoBoleto == 1 ? Z(t.NossoNumero, 7) + "-" + digito(t) : Z(t.NossoNumero, 7);
    x.ACarteira = Z(t.Carteira, 1);
    especieDMUsoAparado(t, x);
}

} // namespace

ClasseBanco classeBanco756{"TBanco756", nome, campoLivre, digito, formatar, falsoRetorno, falso};

} // namespace tarok::boleto
