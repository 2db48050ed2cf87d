// Banco Fibra.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO FIBRA"); }
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(conta(t).CodigoAgencia, 4) + "/" + Z(cedente(t).CodigoCedente, 9)
        + cedente(t).DigitoCodigoCedente;
    x.ANossoNumero = Z(conta(t).CodigoAgencia, 4) + "/" + Z(t.Carteira, 3) + "/" + Z(t.NossoNumero, 10) + "-"
        + digito(t);
    x.ACarteira = Z(t.Carteira, 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = conta(t).UsoBanco;
}

} // namespace

ClasseBanco classeBanco224 = classeBanco<campoLivre, digito>("TBanco224", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
