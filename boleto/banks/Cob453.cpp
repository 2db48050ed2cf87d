// Banco Rural: the contract inside the nosso-número digit.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO RURAL"); }

Digito digito(const TTitulo& t)
{
    const int r = ValorModulo10Pesos((Digitos() << zeros(conta(t).CodigoAgencia, 4) << zeros(conta(t).TipoContrato, 2)
                                                << zeros(conta(t).NumeroContrato, 7)
                                                << zeros(conta(t).DigitoContrato, 1) << zeros(t.NossoNumero, 7))
                                         .vista());
    return DigitoDe((10 - r) % 10);
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << '0' << zeros(conta(t).CodigoAgencia, 3) << zeros(conta(t).TipoContrato, 2)
      << zeros(conta(t).NumeroContrato, 7) << zeros(conta(t).DigitoContrato, 1) << zeros(t.NossoNumero, 7)
      << digito(t) << "000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + " " + Z(conta(t).TipoConta, 2) + "."
        + Z(conta(t).NumeroConta, 7) + "-" + conta(t).DigitoConta;
    x.ANossoNumero = Z(t.NossoNumero, 7) + "-" + digito(t);
    x.ACarteira = QStringLiteral("CV");
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = Z(conta(t).UsoBanco, 10);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("453", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("453", nome); }

} // namespace

ClasseBanco classeBanco453 = classeBanco<campoLivre, digito>("TBanco453", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
