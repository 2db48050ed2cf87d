// Banco do Nordeste.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO DO NORDESTE"); }

QString digito(const TTitulo& t) { return Modulo11(Z(t.NossoNumero, 7), 9); }

QString campoLivre(const TTitulo& t)
{
    return Z(conta(t).CodigoAgencia, 4) + Z(conta(t).NumeroConta, 7) + Z(conta(t).DigitoConta, 1)
        + Z(t.NossoNumero, 7) + digito(t) + Z(t.Carteira, 2) + "000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "-" + conta(t).DigitoAgencia + "/"
        + Z(cedente(t).CodigoCedente, 7) + "-" + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(t.NossoNumero, 7) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("004", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("004", nome); }

} // namespace

ClasseBanco classeBanco004{"TBanco004", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
