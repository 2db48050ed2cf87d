// Banco Indusval (Voiter).
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

Digito digito(const TTitulo& t) { return modulo10(Digitos() << zeros(NossoNumero(t), 8)); }

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // Widths 5 + 8 + 8 + 4 make the 25 positions. The digit has no place among them, nor in the
    // number that formatar prints.
    c << "30000" << zeros(NossoNumero(t), 8) << zeros(CodigoEmpresaBanco(t), 8) << "0000";
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(CodigoCedente(t), 9) + "-"
        + guardado(DigitoCodigoCedente(t));
    x.ANossoNumero = Z(NossoNumero(t), 8);
    x.ACarteira = Z(Carteira(t), 3);
    especieDMUsoAparado(t, x);
}

} // namespace

// Both file operations start null: InstalarArquivosCnab sets them for bank 653, to GerarRemessa653
// and the list form of LerRetorno653.
ClasseBanco classeBanco653 = classeBanco<campoLivre, digito>("TBanco653", nome, formatar, nullptr, nullptr);

} // namespace tarok::boleto
