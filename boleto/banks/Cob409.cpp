// Unibanco: the due date inside the free field.
#include "boleto/BancoRegras.h"
#include "boleto/CobrancaErro.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("UNIBANCO"); }

QString digito(const TTitulo& t) { return Modulo11(Z(t.NossoNumero, 10), 9); }

QString campoLivre(const TTitulo& t)
{
    if (!DataDefinida(t.DataVencimento))
        throw ErroCobranca(QStringLiteral("O banco 409 exige a data de vencimento no código de barras"));
    const QString d = digito(t);
    return "04" + QDateDe(t.DataVencimento).toString(QStringLiteral("yyMMdd")) + Z(conta(t).CodigoAgencia, 4)
        + Z(conta(t).DigitoAgencia, 1) + Z(t.NossoNumero, 10) + d + Modulo11("1" + Z(t.NossoNumero, 10) + d, 9);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = B(conta(t).CodigoAgencia, 4) + "-" + Z(conta(t).DigitoAgencia, 1) + "/"
        + Z(cedente(t).CodigoCedente, 6) + "-" + Z(cedente(t).DigitoCodigoCedente, 1);
    const QString d = digito(t);
    x.ANossoNumero = "1/" + Z(t.NossoNumero, 10) + d + "/" + Modulo11("1" + Z(t.NossoNumero, 10) + d, 9);
    x.ACarteira = E(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("409", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("409", nome); }

} // namespace

ClasseBanco classeBanco409{"TBanco409", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
