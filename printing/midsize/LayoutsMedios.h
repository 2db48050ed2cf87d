#pragma once
#include "printing/CertificadoInspecao.h"

// The mid-size layouts: item lines in the body of a pre-printed form, a data block at
// fixed lines of every page, one filler line and the observation after the items.
namespace tarok::printing {

using VariavelContexto = TF_CertificadoInspecao* const&;

void ImprimeCertificadoSanitarioPemrin(VariavelContexto variavel);
void ImprimeGuiaTransitoPemrinNorte(VariavelContexto variavel);
void ImprimeGuiaTransitoLendrio(VariavelContexto variavel);
void ImprimeCertificadoSanitarioHarnup(VariavelContexto variavel);
void ImprimeGuiaTransitoPemrin(VariavelContexto variavel);

void ImprimeCertificadoSanitarioVostri(VariavelContexto variavel);
void ImprimeCertificadoSanitarioVostriPara(VariavelContexto variavel);
void ImprimeGuiaTransitoVostri(VariavelContexto variavel);
void ImprimeGuiaTransitoPravune(VariavelContexto variavel);
void ImprimeGuiaTransitoVostriPara(VariavelContexto variavel);

// The Pemrin guide's report query: one row per product and order of the selected orders,
// ordered by product code, the invoice range folded over the whole selection. Closes the
// query, puts this SQL in place of the host's and opens it again.
void ReabreRelatorioPorProduto(HostQuery& relatorio);
// The regrouping query as one line of SQL.
QString SqlRelatorioPorProduto();

} // namespace tarok::printing
