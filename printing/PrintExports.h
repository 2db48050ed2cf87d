#pragma once
// Every print export, named once: the symbol the host looks up, the window it hands the
// export (its variable, by reference), the layout routine behind it, and the lines and
// columns the host opens RDprint1 and RDprint2 with (0: the window has no RDprint2). The
// library defines its exports from this list and the host reads the same list, so the two
// never disagree on a name or a page.
//
// The pages: the design page (44 lines x 136 columns; RDprint2 50 x 92), or larger where the
// layout prints below or beyond it: the wide compact footers (the Sorvane certificate to
// column 152, the Velmar guide to 145, the Orminta layouts' filler to 156), the full-page
// layouts' 53 lines and their year with its four digits (to column 153, the Dreval
// certificate's from 154), RDprint2's 134 columns where the composed layouts print observation
// slices and "CONTINUA..." and 136 for the mid-size layouts that print on it. Harnup, Lendrio,
// Belquis and Marvost set their own page as they start.
#include <type_traits>

namespace tarok::printing {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
}

#define TAROK_PRINT_EXPORTS(X) \
    X(ex_ImpressaoGuiaTransitoWelnor, TF_CertificadoInspecao, ImprimeGuiaTransitoWelnor, 44, 136, 50, 92) \
    X(ex_impressao_guia_transito_sorvane, TF_CertificadoInspecao, ImprimeGuiaTransitoSorvane, 44, 136, 50, 92) \
    X(ex_impressao_guia_transito_velmar, TF_CertificadoInspecao, ImprimeGuiaTransitoVelmar, 44, 145, 50, 92) \
    X(ex_impressao_certificado_sanitario_sorvane, TF_CertificadoInspecao, ImprimeCertificadoSanitarioSorvane, 44, 152, 50, 92) \
    X(ex_impressao_certificado_sanitario_zelbo, TF_CertificadoInspecao, ImprimeCertificadoSanitarioZelbo, 44, 136, 50, 92) \
    X(ex_ImpressaoGuiaTransitoZelbo, TF_CertificadoInspecao, ImprimeGuiaTransitoZelbo, 44, 136, 50, 92) \
    X(ex_impressao_certificado_sanitario_tindrel, TF_CertificadoInspecao, ImprimeCertificadoSanitarioTindrel, 44, 136, 50, 92) \
    X(ex_impressao_certificado_sanitario_caldrun_alimentos, TF_CertificadoInspecao, ImprimeCertificadoSanitarioCaldrun, 44, 136, 50, 92) \
    X(ex_impressao_guia_transito_tindrel, TF_CertificadoInspecao, ImprimeGuiaTransitoTindrel, 44, 136, 50, 92) \
    X(ex_impressao_guia_transito_caldrun_alimentos, TF_CertificadoInspecao, ImprimeGuiaTransitoCaldrun, 44, 136, 50, 92) \
    X(ex_impressao_certificado_sanitario_orminta, TF_CertificadoInspecao, ImprimeCertificadoSanitarioOrminta, 44, 156, 50, 92) \
    X(ex_impressao_guia_transito_orminta, TF_CertificadoInspecao, ImprimeGuiaTransitoOrminta, 44, 156, 50, 92) \
    X(ex_impressao_guia_transito_welnor_trebonia, TF_CertificadoInspecao, ImprimeGuiaTransitoWelnorTrebonia, 44, 136, 50, 92) \
    X(ex_impressao_certificado_sanitario_quenar, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenar, 53, 153, 50, 92) \
    X(ex_impressao_certificado_sanitario_quenar_cordale, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenarCordale, 53, 153, 50, 92) \
    X(ex_impressao_certificado_sanitario_quenar_nuvisca, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenarNuvisca, 53, 153, 50, 92) \
    X(ex_ImpressaoCertificadoSanitarioQuenarVelmar, TF_CertificadoInspecao, ImprimeCertificadoSanitarioQuenarVelmar, 53, 153, 50, 92) \
    X(ex_impressao_certificado_sanitario_dreval, TF_CertificadoInspecao, ImprimeCertificadoSanitarioDreval, 53, 157, 50, 92) \
    X(ex_impressao_certificado_sanitario_belquis, TF_CertificadoInspecao, ImprimeCertificadoSanitarioBelquis, 44, 136, 50, 92) \
    X(ex_impressao_guia_transito_quenar, TF_CertificadoInspecao, ImprimeGuiaTransitoQuenar, 53, 153, 50, 92) \
    X(ex_impressao_guia_transito_quenar_cordale, TF_CertificadoInspecao, ImprimeGuiaTransitoQuenarCordale, 53, 153, 50, 92) \
    X(ex_ImpressaoGuiaTransitoQuenarVelmar, TF_CertificadoInspecao, ImprimeGuiaTransitoQuenarVelmar, 53, 153, 50, 92) \
    X(ex_impressao_guia_transito_marvost, TF_CertificadoInspecao, ImprimeGuiaTransitoMarvost, 44, 136, 50, 92) \
    X(ex_impressao_certificado_sanitario_pemrinnorte, TF_CertificadoInspecao, ImprimeCertificadoSanitarioPemrinNorte, 44, 136, 50, 134) \
    X(ex_impressao_certificado_sanitario_kalvor, TF_CertificadoInspecao, ImprimeCertificadoSanitarioKalvor, 44, 136, 50, 134) \
    X(ex_impressao_guia_transito_kalvorbeef, TF_CertificadoInspecao, ImprimeGuiaTransitoKalvor, 44, 136, 50, 134) \
    X(ex_impressao_certificado_sanitario_avulso_kalvor, TF_CertificadoInspecaoAvulsa, ImprimeCertificadoSanitarioAvulsoKalvor, 44, 136, 0, 0) \
    X(ex_impressao_guia_transito_avulso_kalvor, TF_CertificadoInspecaoAvulsa, ImprimeGuiaTransitoAvulsaKalvor, 44, 136, 0, 0) \
    X(ex_impressao_certificado_sanitario_pemrin, TF_CertificadoInspecao, ImprimeCertificadoSanitarioPemrin, 44, 136, 50, 136) \
    X(ex_impressao_guia_transito_pemrinnorte, TF_CertificadoInspecao, ImprimeGuiaTransitoPemrinNorte, 44, 136, 50, 136) \
    X(ex_impressao_guia_transito_lendrio, TF_CertificadoInspecao, ImprimeGuiaTransitoLendrio, 44, 136, 50, 136) \
    X(ex_impressao_certificado_sanitario_harnup, TF_CertificadoInspecao, ImprimeCertificadoSanitarioHarnup, 44, 136, 50, 92) \
    X(ex_impressao_guia_transito_pemrin, TF_CertificadoInspecao, ImprimeGuiaTransitoPemrin, 44, 136, 50, 136) \
    X(ex_impressao_certificado_sanitario_vostri, TF_CertificadoInspecao, ImprimeCertificadoSanitarioVostri, 44, 136, 50, 92) \
    X(ex_impressao_certificado_sanitario_vostri_para, TF_CertificadoInspecao, ImprimeCertificadoSanitarioVostriPara, 44, 136, 50, 136) \
    X(ex_impressao_guia_transito_pravune, TF_CertificadoInspecao, ImprimeGuiaTransitoPravune, 44, 136, 50, 136) \
    X(ex_impressao_guia_transito_vostri, TF_CertificadoInspecao, ImprimeGuiaTransitoVostri, 44, 136, 50, 136) \
    X(ex_impressao_guia_transito_vostri_para, TF_CertificadoInspecao, ImprimeGuiaTransitoVostriPara, 44, 136, 50, 136)

namespace tarok::printing {

struct ReportSize {
    int lines;
    int columns;
};

struct PrintExportName {
    const char* name;
    bool standalone; // receives the standalone certificate window
    ReportSize rdprint1;
    ReportSize rdprint2; // 0 x 0 on the standalone window, which has none
};

#define TAROK_PRINT_EXPORT_NAME(exportName, Window, layout, lines1, columns1, lines2, columns2) \
    PrintExportName{#exportName, std::is_same_v<Window, TF_CertificadoInspecaoAvulsa>, {lines1, columns1}, \
                    {lines2, columns2}},

inline constexpr PrintExportName PrintExportNames[] = {TAROK_PRINT_EXPORTS(TAROK_PRINT_EXPORT_NAME)};

#undef TAROK_PRINT_EXPORT_NAME

} // namespace tarok::printing
