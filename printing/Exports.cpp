// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "platform/db/Export.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/composed/LayoutsCompostos.h"
#include "printing/standalone/LayoutsAvulsos.h"

using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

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

TAROK_PUBLIC void ex_impressao_certificado_sanitario_pemrinnorte(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioPemrinNorte(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_kalvor(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioKalvor(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_kalvorbeef(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoKalvor(*variavel);
}

// The two standalone exports receive the host's standalone certificate window.
TAROK_PUBLIC void ex_impressao_certificado_sanitario_avulso_kalvor(TF_CertificadoInspecaoAvulsa** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioAvulsoKalvor(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_avulso_kalvor(TF_CertificadoInspecaoAvulsa** variavel)
{
    tarok::printing::ImprimeGuiaTransitoAvulsaKalvor(*variavel);
}

} // extern "C"
