// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "platform/db/Export.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/midsize/LayoutsMedios.h"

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

// Mid-size layouts.
TAROK_PUBLIC void ex_impressao_certificado_sanitario_pemrin(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioPemrin(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_pemrinnorte(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoPemrinNorte(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_lendrio(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoLendrio(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_harnup(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioHarnup(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_pemrin(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoPemrin(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_vostri(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioVostri(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_vostri_para(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioVostriPara(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_pravune(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoPravune(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_vostri(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoVostri(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_vostri_para(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoVostriPara(*variavel);
}

} // extern "C"
