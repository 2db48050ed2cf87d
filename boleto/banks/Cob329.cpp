// QI SCD.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Gives QI SCD the digit and free field of the shared eleven-digit carteira rules and formats its
// own page texts.
QString nome() { return QStringLiteral("QI SCD"); }
Digito digito(const TTitulo& t) { return digitoCarteira11(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreCarteira11(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(CodigoCedente(t), larguraCedente(t))
        + "-" + guardado(DigitoCodigoCedente(t));
    // Only the first eleven characters of the number are printed.
    x.ANossoNumero = Z(primeiros(NossoNumero(t), 11), 11) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    // The current text is passed in, so it is read before being replaced.
    x.AUsoBanco = usoBanco7(t, x.AUsoBanco);
}

} // namespace

ClasseBanco classeBanco329 = classeBanco<campoLivre, digito>("TBanco329", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
