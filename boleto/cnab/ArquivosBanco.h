#pragma once
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"

namespace tarok::boleto::cnab {

// Gives banks 104, 341 and 653 their remittance and return operations in the bank
// registry. Runs once however often it is called; the collection's file operations call it
// before they look a bank up.
void InstalarArquivosCnab();

// The digits of the file number (NumeroArquivo) that bank codigo's remittance of the layout holds:
// 6 for bank 104's CNAB 240, 5 for its CNAB 400; 0 where the remittance carries none (banks 341
// and 653) or the bank writes none. A wider number is refused by the writer.
int DigitosNumeroArquivo(const QString& codigo, TLayoutArquivo layout);

using LerLinhasFn = bool (*)(TCobranca& ACobranca, const LinhasArquivo& Retorno);

// The reader behind a return operation that InstalarArquivosCnab registered, which takes the
// file's lines as they lie in the file; null for any other operation, which takes a list.
LerLinhasFn LeitorDeLinhas(ClasseBanco::LerRetornoFn registrado);

} // namespace tarok::boleto::cnab
