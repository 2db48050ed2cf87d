// Banco Rural: the contract inside the nosso-número digit.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO RURAL"); }

QString digito(const TTitulo& t)
{
    const int r = Modulo10Pesos(Z(conta(t).CodigoAgencia, 4) + Z(conta(t).TipoContrato, 2)
                                + Z(conta(t).NumeroContrato, 7) + Z(conta(t).DigitoContrato, 1)
                                + Z(t.NossoNumero, 7))
                      .toInt();
    return QString::number((10 - r) % 10);
}

QString campoLivre(const TTitulo& t)
{
    return "0" + Z(conta(t).CodigoAgencia, 3) + Z(conta(t).TipoContrato, 2) + Z(conta(t).NumeroContrato, 7)
        + Z(conta(t).DigitoContrato, 1) + Z(t.NossoNumero, 7) + digito(t) + "000";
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

ClasseBanco classeBanco453{"TBanco453", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
