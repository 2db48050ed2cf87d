// Banco Daycoval.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("DAYCOVAL"); }
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "-" + guardado(DigitoAgencia(t)) + "/"
        + Z(CodigoCedente(t), 7) + "-" + guardado(DigitoCodigoCedente(t));
    // Here the agency digit follows the agency directly, while the beneficiary text above puts a
    // hyphen between them. Agency 1 with digit 9, portfolio 121 and number 123 give
    // 00019/121/0000000123, then a hyphen and the digit.
    x.ANossoNumero = Z(CodigoAgencia(t), 4) + guardado(DigitoAgencia(t)) + "/" + Z(Carteira(t), 3) + "/"
        + Z(NossoNumero(t), 10) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = conta(t).UsoBanco;
}

} // namespace

// The return slot comes first, so falsoRetorno precedes falso.
ClasseBanco classeBanco707 = classeBanco<campoLivre, digito>("TBanco707", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
