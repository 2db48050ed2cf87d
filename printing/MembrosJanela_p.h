#pragma once
#include "printing/CertificadoInspecao.h"
#include <array>

// The members of the host's windows that the print road walks as a whole: the queries whose
// SQL a layout may rewrite and whose source it runs, the reports whose events it raises.
namespace tarok::printing {

inline std::array<HostQuery*, 5> consultasDa(TF_CertificadoInspecao& j)
{
    return {&j.Q_Empresa, &j.Q_RelatorioFrig, &j.Q_Pedidos, &j.Q_Verifica_Imprime_Dados, &j.Q_SIF};
}

inline std::array<HostQuery*, 2> consultasDa(TF_CertificadoInspecaoAvulsa& j)
{
    return {&j.Q_Certificado_Avulsa, &j.Q_Empresa};
}

inline std::array<dotmatrix::TRDprint*, 2> relatoriosDa(TF_CertificadoInspecao& j)
{
    return {&j.RDprint1, &j.RDprint2};
}

inline std::array<dotmatrix::TRDprint*, 1> relatoriosDa(TF_CertificadoInspecaoAvulsa& j)
{
    return {&j.RDprint1};
}

} // namespace tarok::printing
