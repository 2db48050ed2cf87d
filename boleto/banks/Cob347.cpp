// Sudameris.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("SUDAMERIS"); }

Digito digito(const TTitulo& t)
{
    return modulo11(Digitos() << zeros(t.Carteira, 2) << zeros(t.NossoNumero, 6), 9);
}

Digito digitoCampo(const TTitulo& t)
{
    return modulo10(Digitos() << zeros(t.NossoNumero, 13) << zeros(conta(t).CodigoAgencia, 4)
                              << zeros(cedente(t).CodigoCedente, 7));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << zeros(conta(t).CodigoAgencia, 4) << zeros(cedente(t).CodigoCedente, 7) << digitoCampo(t)
      << zeros(t.NossoNumero, 13);
}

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
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "." + Z(cedente(t).CodigoCedente, 7) + "."
        + digitoCampo(t);
    x.ANossoNumero = Z(t.NossoNumero, 13);
    x.ACarteira = E(t.Carteira, 2);
    x.AEspecieDocumento = especie(t.EspecieDocumento);
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("347", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("347", nome); }

} // namespace

ClasseBanco classeBanco347 = classeBanco<campoLivre, digito>("TBanco347", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
