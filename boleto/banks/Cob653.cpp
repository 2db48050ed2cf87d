// Banco Indusval (Voiter).
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

Digito digito(const TTitulo& t) { return modulo10(Digitos() << zeros(t.NossoNumero, 8)); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    c << "30000" << zeros(t.NossoNumero, 8) << zeros(cedente(t).CodigoEmpresaBanco, 8) << "0000";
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

ClasseBanco classeBanco653 = classeBanco<campoLivre, digito>("TBanco653", nome, formatar, nullptr, nullptr);

} // namespace tarok::boleto
