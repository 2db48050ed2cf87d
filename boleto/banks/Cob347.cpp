// Sudameris.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Lays out Sudameris's free field around a modulo 10 digit that ties number, agency and
// beneficiary code together, and prints that same digit on the page. The modulo 11 digit from
// digito() goes only to the class builder. Remittance and return are refused.
QString nome() { return QStringLiteral("SUDAMERIS"); }

Digito digito(const TTitulo& t)
{
    return modulo11(Digitos() << zeros(Carteira(t), 2) << zeros(NossoNumero(t), 6), 9);
}

Digito digitoCampo(const TTitulo& t)
{
    // The number comes first in the calculation but last in the free field; changing this order
    // changes the digit.
    return modulo10(Digitos() << zeros(NossoNumero(t), 13) << zeros(CodigoAgencia(t), 4)
                              << zeros(CodigoCedente(t), 7));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // 4 + 7 + 1 + 13 make 25.
    c << zeros(CodigoAgencia(t), 4) << zeros(CodigoCedente(t), 7) << digitoCampo(t)
      << zeros(NossoNumero(t), 13);
}

// A kind without a code here gives an empty text, so the slip's field is left blank.
QString especie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    default: return {};
    }
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "." + Z(CodigoCedente(t), 7) + "."
        + digitoCampo(t);
    x.ANossoNumero = Z(NossoNumero(t), 13);
    x.ACarteira = E(t.Carteira, 2);
    x.AEspecieDocumento = especie(t.EspecieDocumento);
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("347", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("347", nome); }

} // namespace

ClasseBanco classeBanco347 = classeBanco<campoLivre, digito>("TBanco347", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
