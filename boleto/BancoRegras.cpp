#include "boleto/BancoRegras.h"
#include "boleto/Relogio.h"

namespace tarok::boleto::regras {

QString digitoP(const QString& texto)
{
    const int r = Modulo11(texto, 7, true).toInt();
    if (r == 1)
        return QStringLiteral("P");
    if (r == 0)
        return QStringLiteral("0");
    return QString::number(11 - r);
}

QString anoCorrente2()
{
    return QStringLiteral("%1").arg(DataAtual().year() % 100, 2, 10, QLatin1Char('0'));
}

QString digitoAgenciaCarteira(const TTitulo& t)
{
    return Modulo10(Z(conta(t).CodigoAgencia, 4) + Z(t.Carteira, 3) + Z(t.NossoNumero, 10));
}

QString campoLivreAgenciaCarteira(const TTitulo& t)
{
    return Z(conta(t).CodigoAgencia, 4) + Z(t.Carteira, 3) + Z(cedente(t).CodigoConvenio, 7)
        + Z(t.NossoNumero, 10) + digitoAgenciaCarteira(t);
}

void formatarAgenciaCarteira5(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 5) + "/" + Z(cedente(t).CodigoCedente, 8)
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(conta(t).CodigoAgencia, 4) + Z(conta(t).DigitoAgencia, 1) + "/" + Z(t.Carteira, 3) + "/"
        + Z(t.NossoNumero, 10) + "-" + digitoAgenciaCarteira(t);
    x.ACarteira = Z(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}

QString digitoCarteira11(const TTitulo& t)
{
    return digitoP(Z(t.Carteira, 2) + Z(t.NossoNumero, 11));
}

QString campoLivreCarteira11(const TTitulo& t)
{
    return Z(conta(t).CodigoAgencia, 4) + Z(t.Carteira, 2) + Z(t.NossoNumero, 11) + Z(conta(t).NumeroConta, 7)
        + "0";
}

QString digitoReal(const TTitulo& t)
{
    return Modulo10(Z(t.NossoNumero, 15) + Z(conta(t).CodigoAgencia, 4) + Z(conta(t).NumeroConta, 7));
}

} // namespace tarok::boleto::regras
