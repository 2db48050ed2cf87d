// Banco ABC do Brasil.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("ABC do Brasil"); }
QString digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
QString campoLivre(const TTitulo& t) { return campoLivreAgenciaCarteira(t); }

void formatar(const TTitulo& t, TextosBoleto& x) { formatarAgenciaCarteira5(t, x); }
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("246", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("246", nome); }

} // namespace

ClasseBanco classeBanco246{"TBanco246", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
