// Banco Original.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Adapts Banco Original to the agency-and-carteira rules it shares with other banks: digit, free
// field and page texts are all delegated, so a change to those helpers reaches this bank too.
// Remittance and return are refused.
QString nome() { return QStringLiteral(" Banco Original S/A"); }
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x) { formatarAgenciaCarteira5(t, x); }
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("212", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("212", nome); }

} // namespace

ClasseBanco classeBanco212 = classeBanco<campoLivre, digito>("TBanco212", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
