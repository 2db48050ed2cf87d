#pragma once
#include "boleto/BancoRegistro.h"
#include "boleto/cnab/ArquivoTexto.h"

namespace tarok::boleto::cnab {

// Gives banks 104, 341 and 653 their remittance and return operations in the bank
// registry. Runs once however often it is called; the collection's file operations call it
// before they look a bank up.
void InstalarArquivosCnab();

using LerLinhasFn = bool (*)(TCobranca& ACobranca, const LinhasArquivo& Retorno);

// The reader behind a return operation that InstalarArquivosCnab registered, which takes the
// file's lines as they lie in the file; null for any other operation, which takes a list.
LerLinhasFn LeitorDeLinhas(ClasseBanco::LerRetornoFn registrado);

} // namespace tarok::boleto::cnab
