// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "platform/db/Export.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/compact/LayoutsRodapeAninhado.h"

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
}

} // extern "C"
