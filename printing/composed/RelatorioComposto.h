#pragma once
#include "printing/CertificadoInspecao.h"
#include <QStringList>

namespace tarok::printing {

enum class VarianteRelatorioComposto {
    Base,         // the Pemrin-norte certificate and the Kalvor guide
    ItensPorNota, // the Kalvor certificate: rows per invoice and the order's observation too
};

// The lines of the composed report query, each one line of the text.
QStringList SqlRelatorioComposto(VarianteRelatorioComposto variante);

// Key 0 of TAROK.CLAUSULA_IN emptied and refilled with the orders of the grid's selected
// rows, in the grid's selection order; no selection leaves it empty.
void ReconstroiListaPedidos(TF_CertificadoInspecao& contexto);

// The window's report query closed, its SQL replaced by the composed query, and reopened.
void AbreRelatorioComposto(TF_CertificadoInspecao& contexto, VarianteRelatorioComposto variante);

} // namespace tarok::printing
