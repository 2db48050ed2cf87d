// Banco do Nordeste.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO DO NORDESTE"); }

Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(t.NossoNumero, 7), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << zeros(conta(t).CodigoAgencia, 4) << zeros(conta(t).NumeroConta, 7) << zeros(conta(t).DigitoConta, 1)
      << zeros(t.NossoNumero, 7) << digito(t) << zeros(t.Carteira, 2) << "000";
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

ClasseBanco classeBanco004 = classeBanco<campoLivre, digito>("TBanco004", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
