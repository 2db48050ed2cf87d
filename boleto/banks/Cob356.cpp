// Banco Real ABN AMRO.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Builds the free field and page texts of Banco Real ABN AMRO, each with a modulo 10 digit over
// number, agency and account. digitoReal() is registered as the bank's digit but used in neither.
QString nome() { return QStringLiteral("Banco Real ABN AMRO"); }
Digito digito(const TTitulo& t) { return digitoReal(t); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    const Digitos agenciaConta = Digitos() << zeros(CodigoAgencia(t), 4) << zeros(NumeroConta(t), 7);
    const Digitos nn = Digitos() << zeros(NossoNumero(t), 13);
    // The digit is taken with the number first, then written between account and number: 11 + 1 +
    // 13 = 25.
    c << agenciaConta << modulo10(Digitos() << nn << agenciaConta) << nn;
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    const QString ag = Z(CodigoAgencia(t), 4);
    const QString cc = Z(NumeroConta(t), 7);
    // Same order of parts as in the bar code, with the number at width 7.
    x.AAgenciaCodigoCedente = ag + "/" + cc + "-" + Modulo10(Z(NossoNumero(t), 7) + ag + cc);
    x.ANossoNumero = Z(NossoNumero(t), 7);
    x.ACarteira = Z(Carteira(t), 2);
    especieDMUsoAparado(t, x);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("356", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("356", nome); }

} // namespace

ClasseBanco classeBanco356 = classeBanco<campoLivre, digito>("TBanco356", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
