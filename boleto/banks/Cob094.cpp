// Banco Finaxis.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Lays out Banco Finaxis's free field and slip texts and hands them to the shared class builder.
// The check digit is printed on the page but has no place in the bar code.
QString nome() { return QStringLiteral("Banco FINAXIS"); }

Digito digito(const TTitulo& t)
{
    // Carteira comes first here, while the free field puts it after the number.
    return digitoP((Digitos() << zeros(Carteira(t), 2) << zeros(NossoNumero(t), 10)).vista());
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    // 12 + 10 + 2 + 1 fill the 25 positions.
    c << zeros(CodigoCedente(t), 12) << zeros(NossoNumero(t), 10) << zeros(Carteira(t), 2) << '3';
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "-" + guardado(DigitoAgencia(t)) + "/"
        + Z(CodigoCedente(t), larguraCedente(t)) + "-" + guardado(DigitoCodigoCedente(t));
    x.ANossoNumero = Z(primeiros(NossoNumero(t), 10), 10) + "-" + digito(t);
    x.ACarteira = Z(Carteira(t), 2);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = usoBanco7(t, x.AUsoBanco);
}

} // namespace

ClasseBanco classeBanco094 = classeBanco<campoLivre, digito>("TBanco094", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
