#pragma once
// Bank 104's two file layouts and the choice between them.
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"
#include <QStringList>

namespace tarok::boleto::cnab {

struct LayoutRemessa;

// By the collection's LayoutArquivo: CNAB 240, CNAB 400, or false (no file) for laOutro.
bool GerarRemessa104(TCobranca& ACobranca, QStringList& Remessa);
// By the length of the first line: 240 or 400 characters; any other is refused.
bool LerRetorno104(TCobranca& ACobranca, const LinhasArquivo& Retorno);

bool GerarRemessaCNAB240(TCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB240(TCobranca& ACobranca, const LinhasArquivo& Retorno);
bool GerarRemessaCNAB400(TCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCNAB400(TCobranca& ACobranca, const LinhasArquivo& Retorno);

// The records each writer builds, and the one GerarRemessa104 writes for a layout (null for laOutro).
const LayoutRemessa& LayoutRemessaCNAB240();
const LayoutRemessa& LayoutRemessaCNAB400();
const LayoutRemessa* LayoutRemessa104(TLayoutArquivo layout);

} // namespace tarok::boleto::cnab
