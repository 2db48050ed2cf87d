/*
 * Entry points for printing the full-page sanitary certificates and transit guides, one function
 * for each document and plant. Each takes a reference to the window's pointer and dereferences it
 * at once, so the window must exist before the call and stay alive until it returns.
 */
#pragma once
#include "printing/CertificadoInspecao.h"

// The full-page certificates and guides: one template, each member a row of constants.
namespace tarok::printing {

using VariavelContexto = TF_CertificadoInspecao* const&;

void ImprimeCertificadoSanitarioQuenar(VariavelContexto variavel);
void ImprimeCertificadoSanitarioQuenarCordale(VariavelContexto variavel);
void ImprimeCertificadoSanitarioQuenarNuvisca(VariavelContexto variavel);
void ImprimeCertificadoSanitarioQuenarVelmar(VariavelContexto variavel);
void ImprimeCertificadoSanitarioDreval(VariavelContexto variavel);
void ImprimeCertificadoSanitarioBelquis(VariavelContexto variavel);
void ImprimeGuiaTransitoQuenar(VariavelContexto variavel);
void ImprimeGuiaTransitoQuenarCordale(VariavelContexto variavel);
void ImprimeGuiaTransitoQuenarVelmar(VariavelContexto variavel);
void ImprimeGuiaTransitoMarvost(VariavelContexto variavel);

} // namespace tarok::printing
