// UY3.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Gives UY3 the digit and free field of the shared eleven-digit carteira rules and formats its own
// page texts. Return and remittance go to the common falsoRetorno and falso handlers.
QString nome() { return QStringLiteral("UY3"); }
Digito digito(const TTitulo& t) { return digitoCarteira11(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreCarteira11(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "-" + guardado(DigitoAgencia(t)) + "/"
        + Z(CodigoCedente(t), larguraCedente(t)) + "-" + guardado(DigitoCodigoCedente(t));
    // Carteira is printed ahead of the number, and the digit closes the text.
    x.ANossoNumero = Z(Carteira(t), 2) + "/" + Z(NossoNumero(t), 11) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = conta(t).UsoBanco;
}

} // namespace

ClasseBanco classeBanco457 = classeBanco<campoLivre, digito>("TBanco457", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
