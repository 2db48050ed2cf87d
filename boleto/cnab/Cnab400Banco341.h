#pragma once
// The CNAB 400 layout of banks 341 and 653: header, one detail a slip, trailer.
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"
#include <QStringList>

namespace tarok::boleto::cnab {

struct LayoutRemessa;

bool GerarRemessa341(TCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno341(TCobranca& ACobranca, const LinhasArquivo& Retorno);
bool GerarRemessa653(TCobranca& ACobranca, QStringList& Remessa);
bool LerRetorno653(TCobranca& ACobranca, const LinhasArquivo& Retorno);
// The records the writers above build.
const LayoutRemessa& LayoutRemessa341();
const LayoutRemessa& LayoutRemessa653();

} // namespace tarok::boleto::cnab
