// Banestes: a two-digit nosso-número check and the ASBACE key as free field.
#include "boleto/BancoRegras.h"
#include "boleto/banks/Cob021.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANESTES"); }

QString digito(const TTitulo& t)
{
    const QString n = Z(t.NossoNumero, 8);
    const QString d1 = Modulo11(n, 9);
    return d1 + Modulo11(n + d1, 10);
}

} // namespace

// The two check digits of the ASBACE key. The second never comes from a remainder of 1:
// the first digit moves on until it does not.
QString CalcularDigitosChaveASBACE(const QString& texto)
{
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

QString campoLivre(const TTitulo& t)
{
    const QString chave = Z(t.NossoNumero, 8) + Z((conta(t).NumeroConta + conta(t).DigitoConta).left(11), 11)
        + "4" + "021";
    return chave + CalcularDigitosChaveASBACE(chave);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(cedente(t).CodigoCedente, 11) + "-"
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(t.NossoNumero, 8) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("021", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("021", nome); }

} // namespace

ClasseBanco classeBanco021{"TBanco021", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
