// Banco ABC do Brasil.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

// Registers ABC do Brasil on the shared agency-and-carteira rules, which supply its digit, free
// field and page layout. The only behaviour of its own is its name and the refusal of remittance
// and return files under code 246.
QString nome() { return QStringLiteral("ABC do Brasil"); }
Digito digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
void campoLivre(const TTitulo& t, CampoLivre& c) { campoLivreAgenciaCarteira(t, c); }

void formatar(const TTitulo& t, TextosBoleto& x) { formatarAgenciaCarteira5(t, x); }
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("246", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("246", nome); }

} // namespace

ClasseBanco classeBanco246 = classeBanco<campoLivre, digito>("TBanco246", nome, formatar, retorno, remessa);

} // namespace tarok::boleto
