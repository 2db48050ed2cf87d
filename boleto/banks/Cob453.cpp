// Banco Rural: the contract inside the nosso-número digit.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Builds Banco Rural's free field and page texts around a check digit that covers agency, contract
// and nosso número, so a change in any of them changes the digit. The page shows the account in
// place of the contract. Remittance and return are refused.
QString nome() { return QStringLiteral("BANCO RURAL"); }

Digito digito(const TTitulo& t)
{
    const int r = ValorModulo10Pesos((Digitos() << zeros(CodigoAgencia(t), 4) << zeros(TipoContrato(t), 2)
                                                << zeros(NumeroContrato(t), 7)
                                                << zeros(DigitoContrato(t), 1) << zeros(NossoNumero(t), 7))
                                         .vista());
    // The second remainder turns 10 into 0: r = 3 gives 7, r = 0 gives 0.
    return DigitoDe((10 - r) % 10);
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Agency takes three positions here but four in digito(). 1 + 3 + 2 + 7 + 1 + 7 + 1 + 3 = 25.
    c << '0' << zeros(CodigoAgencia(t), 3) << zeros(TipoContrato(t), 2)
      << zeros(NumeroContrato(t), 7) << zeros(DigitoContrato(t), 1) << zeros(NossoNumero(t), 7)
      << digito(t) << "000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + " " + Z(TipoConta(t), 2) + "."
        + Z(NumeroConta(t), 7) + "-" + guardado(DigitoConta(t));
    x.ANossoNumero = Z(NossoNumero(t), 7) + "-" + digito(t);
    x.ACarteira = QStringLiteral("CV");
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = Z(UsoBanco(t), 10);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("453", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("453", nome); }

} // namespace

ClasseBanco classeBanco453 = classeBanco<campoLivre, digito>("TBanco453", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
