#pragma once
// Bank 104's two file layouts and the choice between them.
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"
#include <QStringList>

namespace tarok::boleto::cnab {

// By the collection's LayoutArquivo: CNAB 240, CNAB 400, or false (no file) for laOutro.
bool GerarRemessa104(TCobranca& ACobranca, QStringList& Remessa);
// By the length of the first line: 240 or 400 characters; any other is refused.
bool LerRetorno104(TCobranca& ACobranca, const LinhasArquivo& Retorno);

bool GerarRemessaCNAB240(TCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB240(TCobranca& ACobranca, const LinhasArquivo& Retorno);
bool GerarRemessaCNAB400(TCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB400(TCobranca& ACobranca, const LinhasArquivo& Retorno);

} // namespace tarok::boleto::cnab
