// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "platform/db/Export.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"

using tarok::printing::TF_CertificadoInspecao;

extern "C" {

TAROK_PUBLIC void ex_ImpressaoGuiaTransitoWelnor(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoWelnor(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_sorvane(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoSorvane(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_velmar(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoVelmar(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_sorvane(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioSorvane(*variavel);
}

} // extern "C"
