// HSBC: registered and unregistered collection.
#include "boleto/BancoRegras.h"
#include "boleto/banks/Cob399.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("HSBC"); }

bool registrada(const TTitulo& t) { return t.CobrancaRegistrada != 0; }

Digito digitoRegistrada(const TTitulo& t) { return modulo11(Digitos() << zeros(NossoNumero(t), 10), 7); }

Digito digito(const TTitulo& t)
{
    // Unregistered: the nosso número as stored, of any length.
    return registrada(t) ? digitoRegistrada(t) : DigitoDe(ValorModulo11(digitosGuardados(NossoNumero(t)), 9));
}

// Six positions and the stored digit for accounts of correspondent 637 with a one-character
// digit, else five positions and two for the digit.
bool conta637(const TTitulo& t)
{
    return conta(t).BancoCorrespondente == QLatin1String("637") && DigitoConta(t).texto.size() == 1;
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    if (registrada(t)) {
        c << zeros(NossoNumero(t), 10) << digitoRegistrada(t) << zeros(CodigoAgencia(t), 4);
        if (conta637(t)) // the stored digit, one character
            c << zeros(NumeroConta(t), 6) << zeros(DigitoConta(t), 1);
        else
            c << zeros(NumeroConta(t), 5) << zeros(DigitoConta(t), 2);
        c << "001";
        return;
    }
    c << zeros(CodigoCedente(t), 7) << zeros(semUltimos(NossoNumero(t), 3), 13)
      << zeros(DataJuliana(t), 4) << '2';
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AEspecieDocumento.clear();
    if (t.CobrancaRegistrada != 1)
        return;
    x.AAgenciaCodigoCedente = conta637(t)
        ? Z(CodigoAgencia(t), 4) + "/" + Z(NumeroConta(t), 6) + "-" + guardado(DigitoConta(t))
        : Z(CodigoAgencia(t), 4) + "/" + Z(NumeroConta(t), 5) + "-" + Z(DigitoConta(t), 2);
    x.ANossoNumero = Z(NossoNumero(t), 10) + "-" + digito(t);
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}

} // namespace

// The day of the year and the year's last digit ("DDDA"), the Julian form the unregistered
// free field expects in DataJuliana; nothing here calls it.
int DataJuliano(TDateTime data)
{
    const QDate d = QDateDe(data);
    return d.isValid() ? d.dayOfYear() * 10 + d.year() % 10 : 0;
}

namespace {
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("399", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("399", nome); }

} // namespace

ClasseBanco classeBanco399 = classeBanco<campoLivre, digito>("TBanco399", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
