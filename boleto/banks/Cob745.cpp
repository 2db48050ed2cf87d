// Citibank.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("CITIBANK"); }

// Modulo11Padrao: weights 2 to 9.
Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(NossoNumero(t), 11), 9); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Widths 1 + 3 + 9 + 11 + 1 make the 25 positions. The number has the same eleven positions as
    // in digito, so the digit matches the number beside it.
    c << '3' << zeros(Carteira(t), 3) << zeros(CodigoConvenio(t), 9) << zeros(NossoNumero(t), 11)
      << digito(t);
}

// The portfolio box keeps what was handed in.
void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(CodigoConvenio(t), 9);
    x.ANossoNumero = Z(NossoNumero(t), 10) + "-" + digito(t);
    // Any other kind of document matches neither branch and leaves AEspecieDocumento as it came
    // in, so the caller's text stays on the slip.
    if (t.EspecieDocumento == edDuplicataMercantil)
        x.AEspecieDocumento = QStringLiteral("DM");
    else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
        x.AEspecieDocumento = QStringLiteral("DMI");
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("745", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("745", nome); }

} // namespace

ClasseBanco classeBanco745 = classeBanco<campoLivre, digito>("TBanco745", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
