// Banco Fibra.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Takes Banco Fibra's digit and free field from the shared agency-and-carteira rules, and lays out
// only the page texts itself.
QString nome() { return QStringLiteral("BANCO FIBRA"); }
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/" + Z(CodigoCedente(t), 9)
        + guardado(DigitoCodigoCedente(t));
    // The page spells out agency, carteira and number together before the digit from
    // digitoAgenciaCarteira().
    x.ANossoNumero = Z(CodigoAgencia(t), 4) + "/" + Z(Carteira(t), 3) + "/" + Z(NossoNumero(t), 10) + "-"
        + digito(t);
    x.ACarteira = Z(Carteira(t), 3);
    x.AEspecieDocumento = QStringLiteral("DM");
    // Copied as stored, without the trimming other banks apply.
    x.AUsoBanco = conta(t).UsoBanco;
}

} // namespace

ClasseBanco classeBanco224 = classeBanco<campoLivre, digito>("TBanco224", nome, formatar, falsoRetorno, falso);

} // namespace tarok::boleto
