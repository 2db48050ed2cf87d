// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "platform/db/Export.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "printing/composed/LayoutsCompostos.h"
#include "printing/standalone/LayoutsAvulsos.h"
#include "printing/midsize/LayoutsMedios.h"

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

TAROK_PUBLIC void ex_impressao_certificado_sanitario_zelbo(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioZelbo(*variavel);
}

TAROK_PUBLIC void ex_ImpressaoGuiaTransitoZelbo(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoZelbo(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_tindrel(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioTindrel(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_caldrun_alimentos(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioCaldrun(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_tindrel(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoTindrel(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_caldrun_alimentos(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoCaldrun(*variavel);
}

TAROK_PUBLIC void ex_impressao_certificado_sanitario_orminta(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeCertificadoSanitarioOrminta(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_orminta(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoOrminta(*variavel);
}

TAROK_PUBLIC void ex_impressao_guia_transito_welnor_trebonia(TF_CertificadoInspecao** variavel)
{
    tarok::printing::ImprimeGuiaTransitoWelnorTrebonia(*variavel);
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
