// Banco Fibra.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("BANCO FIBRA"); }
QString digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
QString campoLivre(const TTitulo& t) { return campoLivreAgenciaCarteira(t); }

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

ClasseBanco classeBanco224{"TBanco224", nome, campoLivre, digito, formatar, falsoRetorno, falso};

} // namespace tarok::boleto
