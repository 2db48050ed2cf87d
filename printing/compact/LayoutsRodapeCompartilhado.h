/*
 * Declares three transit guides, one sanitary certificate and their footers. The layouts
 * dereference the pointer at once, so it must not be null. Footers take the context itself;
 * ImprimeRodapeGuiaSemDados can stand in for the Welnor or Sorvane guide's own.
 */
#pragma once
#include "printing/CertificadoInspecao.h"

// The Welnor, Sorvane and Velmar compact layouts and their footer procedures.
namespace tarok::printing {

using VariavelContexto = TF_CertificadoInspecao* const&;

void ImprimeGuiaTransitoWelnor(VariavelContexto variavel);
void ImprimeGuiaTransitoSorvane(VariavelContexto variavel);
void ImprimeGuiaTransitoVelmar(VariavelContexto variavel);
void ImprimeCertificadoSanitarioSorvane(VariavelContexto variavel);

void ImprimeRodapeGuiaWelnor(TF_CertificadoInspecao& contexto);
void ImprimeRodapeGuiaSorvane(TF_CertificadoInspecao& contexto);
void ImprimeRodapeGuiaSemDados(TF_CertificadoInspecao& contexto);
void ImprimeRodapeGuiaVelmar(TF_CertificadoInspecao& contexto);
void ImprimeRodapeCertificadoSorvane(TF_CertificadoInspecao& contexto);

} // namespace tarok::printing
