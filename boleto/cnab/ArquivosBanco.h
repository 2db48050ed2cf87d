#pragma once

namespace tarok::boleto::cnab {

// Gives banks 104, 341 and 653 their remittance and return operations in the bank
// registry. Runs once however often it is called; the collection's file operations call it
// before they look a bank up.
void InstalarArquivosCnab();

} // namespace tarok::boleto::cnab
