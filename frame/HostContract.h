#ifndef TAROK_HOST_CONTRACT_H
#define TAROK_HOST_CONTRACT_H
/* The library's exports as a host declares them, in C or C++: the frame exports and the 38
 * print exports. docs/library.md gives each and what it needs; the library's own definitions
 * include this header, so a definition that differs from it does not compile.
 *
 * Every export may raise a C++ exception (a std::exception) to its caller: a host calls them
 * from C++ code that catches, never through a C frame. */
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
/* The host's certificate windows (printing/CertificadoInspecao.h). */
namespace tarok::printing {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
}
typedef tarok::printing::TF_CertificadoInspecao TF_CertificadoInspecao;
typedef tarok::printing::TF_CertificadoInspecaoAvulsa TF_CertificadoInspecaoAvulsa;
extern "C" {
#else
/* Known to C by name only: a C host cannot build one. */
typedef struct TF_CertificadoInspecao TF_CertificadoInspecao;
typedef struct TF_CertificadoInspecaoAvulsa TF_CertificadoInspecaoAvulsa;
#endif

#define TAROK_EXPORT __attribute__((visibility("default")))

/* Frame exports */
TAROK_EXPORT void DBSync(uintptr_t Reserved1, uintptr_t HostDatabaseHandle, uintptr_t Reserved2);
TAROK_EXPORT void LibExit(void);
TAROK_EXPORT void Ex_F_LiberacaoPreco(uintptr_t Reserved, bool Modal);

/* Print exports: the address of the host's variable that holds its certificate window */
TAROK_EXPORT void ex_impressao_certificado_sanitario_avulso_kalvor(TF_CertificadoInspecaoAvulsa** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_pemrin(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_pemrinnorte(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_kalvor(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_zelbo(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_quenar(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_quenar_cordale(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_quenar_nuvisca(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_ImpressaoCertificadoSanitarioQuenarVelmar(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_vostri(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_vostri_para(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_harnup(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_dreval(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_orminta(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_belquis(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_sorvane(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_tindrel(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_certificado_sanitario_caldrun_alimentos(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_avulso_kalvor(TF_CertificadoInspecaoAvulsa** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_pemrin(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_pemrinnorte(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_marvost(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_kalvorbeef(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_ImpressaoGuiaTransitoZelbo(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_lendrio(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_quenar(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_quenar_cordale(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_ImpressaoGuiaTransitoQuenarVelmar(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_pravune(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_vostri(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_vostri_para(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_ImpressaoGuiaTransitoWelnor(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_welnor_trebonia(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_velmar(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_orminta(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_sorvane(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_tindrel(TF_CertificadoInspecao** variavel);
TAROK_EXPORT void ex_impressao_guia_transito_caldrun_alimentos(TF_CertificadoInspecao** variavel);

#ifdef __cplusplus
}
#endif
#endif
