#pragma once
#include <QStringList>

namespace tarok::pricerelease {

// Texts the release windows share.

// Whether a payment condition is allowed for the client's situation and the price table
// (parameters CODIGO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TABELA_PRECO).
QStringList SqlCondicaoPermitida();

// The table price of a product for a condition and an expected quantity (parameters
// SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONDICAO_PAGAMENTO, UNIDADE).
QStringList SqlPrecoAnterior();

} // namespace tarok::pricerelease
