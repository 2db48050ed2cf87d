// Banco Real.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Real S.A."); }
Digito digito(const TTitulo& t) { return digitoReal(t); }

// The nosso-número digit is not part of it.
void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << zeros(conta(t).CodigoAgencia, 4) << zeros(conta(t).NumeroConta, 7) << zeros(conta(t).DigitoConta, 1)
      << zeros(t.NossoNumero, 13);
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(conta(t).NumeroConta, 7) + "-"
        + conta(t).DigitoConta;
    x.ANossoNumero = Z(t.NossoNumero, 15) + "-" + digito(t);
    x.ACarteira = Z(t.Carteira, 1);
    x.AEspecieDocumento.clear();
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("275", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("275", nome); }

} // namespace

ClasseBanco classeBanco275 = classeBanco<campoLivre, digito>("TBanco275", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
