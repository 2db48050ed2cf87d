#pragma once
#include "printing/CertificadoInspecao.h"

// The compact layouts whose footer is nested in their main routine: the Zelbo, Tindrel,
// Caldrun and Orminta certificates and guides and the Welnor-Trebonia guide.
namespace tarok::printing {

using VariavelContexto = TF_CertificadoInspecao* const&;

void ImprimeCertificadoSanitarioZelbo(VariavelContexto variavel);
void ImprimeGuiaTransitoZelbo(VariavelContexto variavel);
void ImprimeCertificadoSanitarioTindrel(VariavelContexto variavel);
void ImprimeCertificadoSanitarioCaldrun(VariavelContexto variavel);
void ImprimeGuiaTransitoTindrel(VariavelContexto variavel);
void ImprimeGuiaTransitoCaldrun(VariavelContexto variavel);
void ImprimeCertificadoSanitarioOrminta(VariavelContexto variavel);
void ImprimeGuiaTransitoOrminta(VariavelContexto variavel);
void ImprimeGuiaTransitoWelnorTrebonia(VariavelContexto variavel);

} // namespace tarok::printing
