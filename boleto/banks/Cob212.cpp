// Banco Original.
#include "boleto/BancoRegras.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral(" Banco Original S/A"); }
QString digito(const TTitulo& t) { return digitoAgenciaCarteira(t); }
QString campoLivre(const TTitulo& t) { return campoLivreAgenciaCarteira(t); }

void formatar(const TTitulo& t, TextosBoleto& x) { formatarAgenciaCarteira5(t, x); }
bool remessa(TCobranca&, QStringList&) { RecusarRemessa("212", nome); }
bool retorno(TCobranca&, const QStringList&) { RecusarRetorno("212", nome); }

} // namespace

ClasseBanco classeBanco212{"TBanco212", nome, campoLivre, digito, formatar, retorno, remessa};

} // namespace tarok::boleto
