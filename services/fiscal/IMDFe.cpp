/*
 * Builds the table that describes the MDF-e port's SOAP operations, covering searches, closing and
 * issuing requests, a file upload and status updates. The response names that involve MDFe, such
 * as RetornoOfStatusMDFeCgwIm_SdB, are the envelopes that addMDFeTypes describes, so a rename has
 * to be made in both places.
 */
#include "services/cargo/Namespaces.h"
#include "services/fiscal/Fiscal_p.h"

namespace fiscal {

// The operations of IMDFe in declaration order: parameters in call order
// with the namespace, flags and item name of their registration.
std::vector<soap::OperationDef> operationsMDFe()
{
    // BuscarMDFes and BuscarMDFesPorCarga have the same parameters and response and differ only in
    // the operation name. Operations that take inicio and limite answer with the paged envelope,
    // while BuscarMDFePorProtocolo takes neither and answers with a single MDFe. The two
    // enumerations come from different namespaces: TipoDocumentoRetorno from
    // Dominio.ObjetosDeValor.Embarcador.Enumeradores, StatusMDFe from Dominio.Enumeradores. In
    // AtualizarSituacaoMDFeAquaviario, dataEvento is a dateTime with flags 0, unlike the string
    // dates of BuscarMDFesPorPeriodo, which carry F::n.
    return {
        {u"BuscarMDFes"_s, {{u"protocoloIntegracaoCarga"_s, u"int"_s, {}, 0}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"_s},
        {u"BuscarMDFesPorCarga"_s, {{u"protocoloIntegracaoCarga"_s, u"int"_s, {}, 0}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"_s},
        {u"BuscarMDFesPorPeriodo"_s, {{u"dataInicial"_s, u"string"_s, {}, F::n}, {u"dataFinal"_s, u"string"_s, {}, F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"_s},
        {u"BuscarMDFePorProtocolo"_s, {{u"protocoloMDFe"_s, u"int"_s, {}, 0}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}}, u"RetornoOfMDFeUBGeyIFJ"_s},
        {u"SolicitarEncerramentoMDFePorChaveCTe"_s, {{u"chaveCTe"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"EnviarArquivoXMLMDFe"_s, {{u"arquivo"_s, u"StreamBody"_s, messageNs(), 0}}, u"RetornoOfstring"_s},
        {u"ConsultaStatusMDFePorChaveCTe"_s, {{u"chaveCTe"_s, u"string"_s, {}, F::n}}, u"RetornoOfStatusMDFeCgwIm_SdB"_s},
        {u"SolicitarEmissaoMDFe"_s, {{u"mdfeManual"_s, u"MDFeManual"_s, dc("Dominio.ObjetosDeValor.WebService.MDFe"), F::n}}, u"RetornoOfProtocoloMDFeManualUBGeyIFJ"_s},
        {u"BuscarMDFesPorMDFeManual"_s, {{u"protocoloIntegracaoMDFeManual"_s, u"int"_s, {}, 0}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"_s},
        {u"EnviarMDFeAquaviario"_s, {{u"mdfeAquaviario"_s, u"MDFeAquaviario"_s, dc("Dominio.ObjetosDeValor.WebService.MDFe"), F::n}}, u"RetornoOfboolean"_s},
        {u"AtualizarSituacaoMDFeAquaviario"_s, {{u"chaveMDFe"_s, u"string"_s, {}, F::n}, {u"statusMDFe"_s, u"StatusMDFe"_s, dc("Dominio.Enumeradores"), 0}, {u"protocolo"_s, u"string"_s, {}, F::n}, {u"dataEvento"_s, u"dateTime"_s, {}, 0}, {u"mensagemRetornoSefaz"_s, u"string"_s, {}, F::n}, {u"motivo"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
    };
}

} // namespace fiscal
