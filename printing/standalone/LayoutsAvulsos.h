#pragma once
#include "printing/CertificadoInspecao.h"

// The standalone Kalvor certificate and guide: every value from the host's standalone
// certificate window, its item rows from Q_Certificado_Avulsa.
namespace tarok::printing {

using VariavelContextoAvulso = TF_CertificadoInspecaoAvulsa* const&;

void ImprimeGuiaTransitoAvulsaKalvor(VariavelContextoAvulso variavel);
void ImprimeCertificadoSanitarioAvulsoKalvor(VariavelContextoAvulso variavel);

} // namespace tarok::printing
