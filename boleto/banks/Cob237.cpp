// Bradesco, with its correspondent banks 320, 422, 229 and 707.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BRADESCO S.A."); }

QString correspondente(const TTitulo& t) { return conta(t).BancoCorrespondente; }

QString digito(const TTitulo& t)
{
    const QString corr = correspondente(t);
    QString texto;
    if (corr == QLatin1String("320"))
        texto = Z(t.Carteira, 2) + Z(conta(t).CodigoAgenciaCorrespondente, 2) + Z(t.NossoNumero, 9);
    else if (corr == QLatin1String("422"))
        texto = Z(t.Carteira, 2) + anoCorrente2() + Z(t.NossoNumero, 8) + Modulo11Base(Z(t.NossoNumero, 8), 9);
    else
        texto = Z(t.Carteira, 2) + Z(t.NossoNumero, 11);
    return digitoP(texto);
}

QString campoLivre(const TTitulo& t)
{
    const QString corr = correspondente(t);
    QString meio;
    if (corr == QLatin1String("422"))
        meio = anoCorrente2() + Z(t.NossoNumero, 8) + Modulo11Base(Z(t.NossoNumero, 8), 9)
            + Z(conta(t).NumeroConta, 7);
    else if (corr == QLatin1String("229") || corr == QLatin1String("707"))
        meio = Z(t.NossoNumero, 11) + Z(cedente(t).CodigoCedente, 7);
    else
        meio = Z(t.NossoNumero, 11) + Z(conta(t).NumeroConta, 7);
    return Z(conta(t).CodigoAgencia, 4) + Z(t.Carteira, 2) + meio + "0";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "-" + conta(t).DigitoAgencia + "/"
        + Z(cedente(t).CodigoCedente, larguraCedente(t)) + "-" + cedente(t).DigitoCodigoCedente;
    x.AEspecieDocumento = QStringLiteral("DM");
    const QString corr = correspondente(t);
    if (emBranco(corr) && conta(t).NossoNumeroRegraPadrao == 1) {
        x.ANossoNumero = Z(t.Carteira, 3) + "/" + Z(t.NossoNumero.left(4), 4) + "/" + Z(t.NossoNumero, 7) + "-"
            + digito(t);
        x.ACarteira = Z(t.Carteira, 3);
        x.AUsoBanco = usoBanco7(t, x.AUsoBanco);
    } else if (corr == QLatin1String("422")) {
        x.ANossoNumero = Z(t.Carteira, 2) + "/" + anoCorrente2() + Z(t.NossoNumero, 8)
            + Modulo11Base(t.NossoNumero, 9) + "-" + digito(t);
        x.ACarteira = Z(t.Carteira, 2);
        x.AUsoBanco = emBranco(conta(t).UsoBanco) ? QStringLiteral("CIP130") : aparado(conta(t).UsoBanco);
    } else {
        x.ANossoNumero = Z(t.Carteira, 2) + "/" + Z(t.NossoNumero, 11) + "-" + digito(t);
        x.ACarteira = Z(t.Carteira, 2);
        x.AUsoBanco = conta(t).UsoBanco;
    }
}

} // namespace

ClasseBanco classeBanco237{"TBanco237", nome, campoLivre, digito, formatar, falsoRetorno, falso};

} // namespace tarok::boleto
