#pragma once
#include "printing/CertificadoInspecao.h"

// The composed layouts: one document run per invoice from the composed report query.
namespace tarok::printing {

using VariavelContexto = TF_CertificadoInspecao* const&;

void ImprimeCertificadoSanitarioPemrinNorte(VariavelContexto variavel);
void ImprimeCertificadoSanitarioKalvor(VariavelContexto variavel);
void ImprimeGuiaTransitoKalvor(VariavelContexto variavel);

} // namespace tarok::printing
