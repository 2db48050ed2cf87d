// Bradesco, with its correspondent banks 320, 422, 229 and 707.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Computes Bradesco's check digit, free field and page texts, each varying with the account's
// correspondent bank. The three methods test that code separately, so a new correspondent must be
// considered in each. Any code they don't name takes the plain Bradesco layout.
QString nome() { return QStringLiteral("BRADESCO S.A."); }

const QString& correspondente(const TTitulo& t) { return conta(t).BancoCorrespondente; }

// The eight digits of the nosso número and their own check digit (correspondent 422).
void nossoNumero422(const TTitulo& t, Digitos& d)
{
    // Eight digits plus this one make nine; with the two of the year they fill the same eleven
    // positions as an ordinary nosso número.
    const Digitos n = Digitos() << zeros(NossoNumero(t), 8);
    d << n << DigitoDe(ValorModulo11Base(n.vista(), 9));
}

// Each branch feeds thirteen digits to digitoP(): 2 + 2 + 9 for 320, 2 + 2 + 8 + 1 for 422, 2 + 11
// otherwise. Correspondent 320 differs only here; its free field and page follow the plain layout.
Digito digito(const TTitulo& t)
{
    const QString& corr = correspondente(t);
    Digitos texto;
    if (corr == QLatin1String("320"))
        texto << zeros(Carteira(t), 2) << zeros(CodigoAgenciaCorrespondente(t), 2) << zeros(NossoNumero(t), 9);
    else if (corr == QLatin1String("422"))
        nossoNumero422(t, texto << zeros(Carteira(t), 2) << anoCorrente2());
    else
        texto << zeros(Carteira(t), 2) << zeros(NossoNumero(t), 11);
    return digitoP(texto.vista());
}

// Every branch writes eighteen digits between the six of agency and carteira and the closing zero,
// which keeps the total at 25. The check digit itself is not included.
void campoLivre(const TTitulo& t, CampoLivre& c)
{
    const QString& corr = correspondente(t);
    c << zeros(CodigoAgencia(t), 4) << zeros(Carteira(t), 2);
    if (corr == QLatin1String("422")) {
        Digitos meio;
        nossoNumero422(t, meio << anoCorrente2());
        c << meio << zeros(NumeroConta(t), 7);
    } else if (corr == QLatin1String("229") || corr == QLatin1String("707")) {
        // These two correspondents carry the beneficiary code where the others carry the account
        // number.
        c << zeros(NossoNumero(t), 11) << zeros(CodigoCedente(t), 7);
    } else {
        c << zeros(NossoNumero(t), 11) << zeros(NumeroConta(t), 7);
    }
    c << '0';
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "-" + guardado(DigitoAgencia(t)) + "/"
        + Z(CodigoCedente(t), larguraCedente(t)) + "-" + guardado(DigitoCodigoCedente(t));
    x.AEspecieDocumento = QStringLiteral("DM");
    const QString corr = correspondente(t);
    if (emBranco(corr) && conta(t).NossoNumeroRegraPadrao == 1) {
        // The eleven digits of the bar code printed in two parts, four and seven.
        const QString n = Z(NossoNumero(t), 11);
        // Carteira is printed with width 3 here, though digito() works on two positions of it.
        x.ANossoNumero = Z(Carteira(t), 3) + "/" + n.left(4) + "/" + n.mid(4) + "-" + digito(t);
        x.ACarteira = Z(Carteira(t), 3);
        x.AUsoBanco = usoBanco7(t, x.AUsoBanco);
    } else if (corr == QLatin1String("422")) {
        x.ANossoNumero = Z(Carteira(t), 2) + "/" + anoCorrente2() + Z(NossoNumero(t), 8)
            + Modulo11Base(digitosGuardados(NossoNumero(t)).toString(), 9) + "-" + digito(t);
        x.ACarteira = Z(Carteira(t), 2);
        x.AUsoBanco = emBranco(conta(t).UsoBanco) ? QStringLiteral("CIP130") : aparado(conta(t).UsoBanco);
    } else {
        x.ANossoNumero = Z(Carteira(t), 2) + "/" + Z(NossoNumero(t), 11) + "-" + digito(t);
        x.ACarteira = Z(Carteira(t), 2);
        x.AUsoBanco = conta(t).UsoBanco;
    }
}

} // namespace

ClasseBanco classeBanco237 = classeBanco<campoLivre, digito>("TBanco237", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
