// Banestes: a two-digit nosso-número check and the ASBACE key as free field.
#include "boleto/BancoRegras.h"
#include "boleto/banks/Cob021.h"
#include <QVarLengthArray>

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANESTES"); }

Digito digito(const TTitulo& t)
{
    const Digitos n = Digitos() << zeros(NossoNumero(t), 8);
    const Digito d1 = modulo11(n, 9);
    return Digito() << d1 << modulo11(Digitos() << n << d1, 10);
}

// The two check digits of the ASBACE key. The second never comes from a remainder of 1:
// the first digit moves on until it does not.
Digito digitosChave(std::string_view texto)
{
    Digitos comD1 = Digitos() << texto << char('0' + ValorModulo10(texto));
    char& d1 = comD1[comD1.size() - 1];
    int r = ValorModulo11(comD1.vista(), 7, true);
    while (r == 1) {
        d1 = d1 == '9' ? '0' : char(d1 + 1);
        r = ValorModulo11(comD1.vista(), 7, true);
    }
    return Digito() << d1 << char('0' + (r == 0 ? 0 : 11 - r));
}

} // namespace

QString CalcularDigitosChaveASBACE(const QString& texto)
{
    // The text form takes any text: a non-digit raises as the digit routines do.
    int d1 = Modulo10(texto).toInt();
    int r = Modulo11(texto + QString::number(d1), 7, true).toInt();
    while (r == 1) {
        d1 = (d1 + 1) % 10;
        r = Modulo11(texto + QString::number(d1), 7, true).toInt();
    }
    const int d2 = r == 0 ? 0 : 11 - r;
    return QString::number(d1) + QString::number(d2);
}

namespace {

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // The first 11 characters of the account and its digit joined as stored, each without
    // the blanks around it.
    const QStringView numero = NumeroConta(t).texto;
    const QStringView digitoConta = DigitoConta(t).texto;
    QVarLengthArray<QChar, 32> contaDigito(numero.begin(), numero.end());
    contaDigito.append(digitoConta.data(), digitoConta.size());
    const Campo juntos{"NumeroConta+DigitoConta", QStringView(contaDigito.data(), contaDigito.size()), &t};
    c << zeros(NossoNumero(t), 8) << zeros(primeiros(juntos, 11), 11) << '4' << "021";
    c << digitosChave(c.vista());
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(CodigoCedente(t), 11) + "-"
        + guardado(DigitoCodigoCedente(t));
    x.ANossoNumero = Z(NossoNumero(t), 8) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("021", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("021", nome); }

} // namespace

ClasseBanco classeBanco021 = classeBanco<campoLivre, digito>("TBanco021", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
