#pragma once
// Every print export, named once: the symbol the host looks up, the window it hands the
// export (its variable, by reference) and the layout routine behind it. The library
// defines its exports from this list and the host reads the same list, so the two never
// disagree on a name.
#include <type_traits>

namespace tarok::printing {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
}

#define TAROK_PRINT_EXPORTS(X) \
    X(ex_ImpressaoGuiaTransitoWelnor, TF_CertificadoInspecao, ImprimeGuiaTransitoWelnor) \
    X(ex_impressao_guia_transito_sorvane, TF_CertificadoInspecao, ImprimeGuiaTransitoSorvane) \
    X(ex_impressao_guia_transito_velmar, TF_CertificadoInspecao, ImprimeGuiaTransitoVelmar) \
    X(ex_impressao_certificado_sanitario_sorvane, TF_CertificadoInspecao, ImprimeCertificadoSanitarioSorvane) \
    X(ex_impressao_certificado_sanitario_zelbo, TF_CertificadoInspecao, ImprimeCertificadoSanitarioZelbo) \
    X(ex_ImpressaoGuiaTransitoZelbo, TF_CertificadoInspecao, ImprimeGuiaTransitoZelbo) \
    X(ex_impressao_certificado_sanitario_tindrel, TF_CertificadoInspecao, ImprimeCertificadoSanitarioTindrel) \
    X(ex_impressao_certificado_sanitario_caldrun_alimentos, TF_CertificadoInspecao, ImprimeCertificadoSanitarioCaldrun) \
    X(ex_impressao_guia_transito_tindrel, TF_CertificadoInspecao, ImprimeGuiaTransitoTindrel) \
    X(ex_impressao_guia_transito_caldrun_alimentos, TF_CertificadoInspecao, ImprimeGuiaTransitoCaldrun) \
    X(ex_impressao_certificado_sanitario_orminta, TF_CertificadoInspecao, ImprimeCertificadoSanitarioOrminta) \
    X(ex_impressao_guia_transito_orminta, TF_CertificadoInspecao, ImprimeGuiaTransitoOrminta) \
    X(ex_impressao_guia_transito_welnor_trebonia, TF_CertificadoInspecao, ImprimeGuiaTransitoWelnorTrebonia) \
    X(ex_impressao_certificado_sanitario_quenar, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenar) \
    X(ex_impressao_certificado_sanitario_quenar_cordale, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenarCordale) \
    X(ex_impressao_certificado_sanitario_quenar_nuvisca, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenarNuvisca) \
    X(ex_ImpressaoCertificadoSanitarioQuenarVelmar, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenarVelmar) \
    X(ex_impressao_certificado_sanitario_dreval, TF_CertificadoInspecao, ImprimeCertificadoSanitarioDreval) \
    X(ex_impressao_certificado_sanitario_belquis, TF_CertificadoInspecao, ImprimeCertificadoSanitarioBelquis) \
    X(ex_impressao_guia_transito_quenar, TF_CertificadoInspecao, ImprimeGuiaTransitoQuenar) \
    X(ex_impressao_guia_transito_quenar_cordale, TF_CertificadoInspecao, ImprimeGuiaTransitoQuenarCordale) \
    X(ex_ImpressaoGuiaTransitoQuenarVelmar, TF_CertificadoInspecao, ImprimeGuiaTransitoQuenarVelmar) \
    X(ex_impressao_guia_transito_marvost, TF_CertificadoInspecao, ImprimeGuiaTransitoMarvost) \
    X(ex_impressao_certificado_sanitario_pemrinnorte, TF_CertificadoInspecao, ImprimeCertificadoSanitarioPemrinNorte) \
    X(ex_impressao_certificado_sanitario_kalvor, TF_CertificadoInspecao, ImprimeCertificadoSanitarioKalvor) \
    X(ex_impressao_guia_transito_kalvorbeef, TF_CertificadoInspecao, ImprimeGuiaTransitoKalvor) \
    X(ex_impressao_certificado_sanitario_avulso_kalvor, TF_CertificadoInspecaoAvulsa, ImprimeCertificadoSanitarioAvulsoKalvor) \
    X(ex_impressao_guia_transito_avulso_kalvor, TF_CertificadoInspecaoAvulsa, ImprimeGuiaTransitoAvulsaKalvor) \
    X(ex_impressao_certificado_sanitario_pemrin, TF_CertificadoInspecao, ImprimeCertificadoSanitarioPemrin) \
    X(ex_impressao_guia_transito_pemrinnorte, TF_CertificadoInspecao, ImprimeGuiaTransitoPemrinNorte) \
    X(ex_impressao_guia_transito_lendrio, TF_CertificadoInspecao, ImprimeGuiaTransitoLendrio) \
    X(ex_impressao_certificado_sanitario_harnup, TF_CertificadoInspecao, ImprimeCertificadoSanitarioHarnup) \
    X(ex_impressao_guia_transito_pemrin, TF_CertificadoInspecao, ImprimeGuiaTransitoPemrin) \
    X(ex_impressao_certificado_sanitario_vostri, TF_CertificadoInspecao, ImprimeCertificadoSanitarioVostri) \
    X(ex_impressao_certificado_sanitario_vostri_para, TF_CertificadoInspecao, ImprimeCertificadoSanitarioVostriPara) \
    X(ex_impressao_guia_transito_pravune, TF_CertificadoInspecao, ImprimeGuiaTransitoPravune) \
    X(ex_impressao_guia_transito_vostri, TF_CertificadoInspecao, ImprimeGuiaTransitoVostri) \
    X(ex_impressao_guia_transito_vostri_para, TF_CertificadoInspecao, ImprimeGuiaTransitoVostriPara)

namespace tarok::printing {

struct PrintExportName {
    const char* name;
    bool standalone; // receives the standalone certificate window
};

#define TAROK_PRINT_EXPORT_NAME(exportName, Window, layout) \
    PrintExportName{#exportName, std::is_same_v<Window, TF_CertificadoInspecaoAvulsa>},

inline constexpr PrintExportName PrintExportNames[] = {TAROK_PRINT_EXPORTS(TAROK_PRINT_EXPORT_NAME)};

#undef TAROK_PRINT_EXPORT_NAME

} // namespace tarok::printing
