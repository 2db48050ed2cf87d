// Banco Indusval (Voiter).
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

QString digito(const TTitulo& t) { return Modulo10(Z(t.NossoNumero, 8)); }

QString campoLivre(const TTitulo& t)
{
    return "30000" + Z(t.NossoNumero, 8) + Z(cedente(t).CodigoEmpresaBanco, 8) + "0000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(cedente(t).CodigoCedente, 9) + "-"
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(t.NossoNumero, 8);
    x.ACarteira = Z(t.Carteira, 3);
    especieDMUsoAparado(t, x);
}

} // namespace

ClasseBanco classeBanco653{"TBanco653", nome, campoLivre, digito, formatar, nullptr, nullptr};

} // namespace tarok::boleto
