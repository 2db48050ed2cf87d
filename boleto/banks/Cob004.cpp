// Banco do Nordeste.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO DO NORDESTE"); }

Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(NossoNumero(t), 7), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Widths 4 + 7 + 1 + 7 + 1 + 2 + 3 give the 25 positions of the free field, with one for the
    // check digit. The account number goes in here, whereas formatar prints the beneficiary code.
    c << zeros(CodigoAgencia(t), 4) << zeros(NumeroConta(t), 7) << zeros(DigitoConta(t), 1)
      << zeros(NossoNumero(t), 7) << digito(t) << zeros(Carteira(t), 2) << "000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "-" + guardado(DigitoAgencia(t)) + "/"
        + Z(CodigoCedente(t), 7) + "-" + guardado(DigitoCodigoCedente(t));
    // Uses the same seven-digit width as digito and campoLivre, so the printed number and digit
    // match the barcode.
    x.ANossoNumero = Z(NossoNumero(t), 7) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("004", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("004", nome); }

} // namespace

ClasseBanco classeBanco004 = classeBanco<campoLivre, digito>("TBanco004", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
