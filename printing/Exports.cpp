// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "platform/db/Export.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/fullpage/LayoutsPaginaInteira.h"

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

// Full-page certificates and guides.
TAROK_PUBLIC void ex_impressao_certificado_sanitario_quenar(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioQuenar(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_quenar_cordale(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioQuenarCordale(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_quenar_nuvisca(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioQuenarNuvisca(*variavel);
}

TAROK_PUBLIC void ex_ImpressaoCertificadoSanitarioQuenarVelmar(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioQuenarVelmar(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_dreval(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioDreval(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_belquis(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioBelquis(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_quenar(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoQuenar(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_quenar_cordale(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoQuenarCordale(*variavel);
}

TAROK_PUBLIC void ex_ImpressaoGuiaTransitoQuenarVelmar(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoQuenarVelmar(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_marvost(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoMarvost(*variavel);
}

} // extern "C"
