/*
 * Fills a SOAP type table with the response envelopes, the paging records and a handful of
 * cancellation and summary records. Two small builders produce the repeated shapes, and
 * addEnvelopeTypes calls them with literal names before adding the irregular records by hand.
 * Types refer to one another only by name, so a payload string must match the name under which its
 * type is added, letter for letter. Some of those names, such as Justificativa and
 * EnvioCancelamentoCTe, are added by addPartyFleetTypes, so a table filled from here alone lacks
 * them.
 */
#include "services/cargo/Envelopes.h"
#include "services/cargo/Namespaces.h"
#include "services/cargo/WSCargas_p.h"

namespace cargas {

// Only Objeto varies between envelopes: its type, flags and item name come from the caller, while
// the other four members and the namespace are fixed. A change here therefore reaches every
// RetornoOf type at once. The item name is passed for array payloads and left at its default for
// the rest.
ClassDef envelopeType(const QString& name, const QString& payload, unsigned objetoFlags, const QString& item)
{
    return {dc("ZUR.WebService"), name,
            {{u"CodigoMensagem"_s, u"int"_s, F::o},
             {u"DataRetorno"_s, u"string"_s, F::on},
             {u"Mensagem"_s, u"string"_s, F::on},
             {u"Objeto"_s, payload, objetoFlags, item},
             {u"Status"_s, u"boolean"_s, F::o}}};
}

// Itens can be nil, but the total cannot. The item argument names the repeated element inside the
// array, which need not follow from the array's own name.
ClassDef pagingType(const QString& name, const QString& array, const QString& item)
{
    return {dc("ZUR.WebService"), name,
            {{u"Itens"_s, array, F::on, item}, {u"NumeroTotalDeRegistro"_s, u"int"_s, F::o}}};
}

// Response envelopes and paging records of the cargo port, the load
// cancellation request and the load summary.
void addEnvelopeTypes(soap::TypeTable& t)
{
    // Objeto is nillable except for a boolean, int or enumeration payload.
    t.add(envelopeType(u"RetornoOfAgrupamentoCargaYCIsJlsP"_s, u"AgrupamentoCarga"_s, F::on));
    // For an array payload the third string names the array type and the last one the element
    // repeated inside it. The tail of the envelope's name is part of that name and has to be kept
    // exactly.
    t.add(envelopeType(u"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl"_s, u"ArrayOfCargaAgrupadaAguardandoIntegracao"_s, F::on, u"CargaAgrupadaAguardandoIntegracao"_s));
    // The array name repeats CargaCancelamento, so it cannot be worked out from the item name as
    // ArrayOf plus item, as it can for the neighbouring arrays.
    t.add(envelopeType(u"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"_s, u"ArrayOfCargaCancelamentoCargaCancelamento"_s, F::on, u"CargaCancelamento"_s));
    t.add(envelopeType(u"RetornoOfArrayOfCargaIntegracaoVQbIXuKl"_s, u"ArrayOfCargaIntegracao"_s, F::on, u"CargaIntegracao"_s));
    t.add(envelopeType(u"RetornoOfArrayOfCargaSituacaoVQbIXuKl"_s, u"ArrayOfCargaSituacao"_s, F::on, u"CargaSituacao"_s));
    t.add(envelopeType(u"RetornoOfArrayOfCargaVQbIXuKl"_s, u"ArrayOfCarga"_s, F::on, u"Carga"_s));
    t.add(envelopeType(u"RetornoOfArrayOfDocumentacaooGuvdyq5"_s, u"ArrayOfDocumentacao"_s, F::on, u"Documentacao"_s));
    t.add(envelopeType(u"RetornoOfArrayOfEDINotfisYCIsJlsP"_s, u"ArrayOfEDINotfis"_s, F::on, u"EDINotfis"_s));
    t.add(envelopeType(u"RetornoOfArrayOfProtocolosVQbIXuKl"_s, u"ArrayOfProtocolos"_s, F::on, u"Protocolos"_s));
    t.add(envelopeType(u"RetornoOfArrayOfRateioFreteProdutoknUzgH84"_s, u"ArrayOfRateioFreteProduto"_s, F::on, u"RateioFreteProduto"_s));
    t.add(envelopeType(u"RetornoOfArrayOfstringuHEDJ7Dj"_s, u"ArrayOfstring"_s, F::on, u"string"_s));
    t.add(envelopeType(u"RetornoOfCargaCancelamentoVQbIXuKl"_s, u"CargaCancelamento"_s, F::on));
    t.add(envelopeType(u"RetornoOfCargaVQbIXuKl"_s, u"Carga"_s, F::on));
    // The payload is CargaResumo, the summary record added below, and not the Carga of the
    // envelope above, although both envelope names start with RetornoOfCarga.
    t.add(envelopeType(u"RetornoOfCargapqvO6z3K"_s, u"CargaResumo"_s, F::on));
    t.add(envelopeType(u"RetornoOfCarregamentoPreCargaYCIsJlsP"_s, u"CarregamentoPreCarga"_s, F::on));
    // A paged answer nests twice: the envelope's Objeto is a paging record, and that record's
    // Itens is the array. The envelope's name is RetornoOf, the record's full name and the tail
    // 51p1vPsU.
    t.add(envelopeType(u"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"_s, u"PaginacaoOfCarregamentoYCIsJlsP"_s, F::on));
    t.add(envelopeType(u"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"_s, u"PaginacaoOfModeloVeicularYCIsJlsP"_s, F::on));
    t.add(envelopeType(u"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"_s, u"PaginacaoOfProtocolosVQbIXuKl"_s, F::on));
    t.add(envelopeType(u"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU"_s, u"PaginacaoOfProtocolosoGuvdyq5"_s, F::on));
    t.add(envelopeType(u"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"_s, u"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H"_s, F::on));
    t.add(envelopeType(u"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU"_s, u"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP"_s, F::on));
    t.add(envelopeType(u"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU"_s, u"PaginacaoOfTipoOperacaoYCIsJlsP"_s, F::on));
    t.add(envelopeType(u"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU"_s, u"PaginacaoOfValePedagioVQbIXuKl"_s, F::on));
    // F::on is right although the items are ints, because the payload is the paging record and not
    // an int.
    t.add(envelopeType(u"RetornoOfPaginacaoOfint51p1vPsU"_s, u"PaginacaoOfint"_s, F::on));
    t.add(envelopeType(u"RetornoOfProtocolosVQbIXuKl"_s, u"Protocolos"_s, F::on));
    // This payload is the enumeration case of the rule above; the boolean and the int follow.
    t.add(envelopeType(u"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"_s, u"RetornoSolicitacaoCancelamento"_s, F::o));
    t.add(envelopeType(u"RetornoOfboolean"_s, u"boolean"_s, F::o));
    t.add(envelopeType(u"RetornoOfint"_s, u"int"_s, F::o));
    // A string can be nil, so it keeps F::on, unlike the two simple payloads before it.
    t.add(envelopeType(u"RetornoOfstring"_s, u"string"_s, F::on));

    // These names repeat the payload strings of the paged envelopes above. Renaming a record means
    // changing both places.
    t.add(pagingType(u"PaginacaoOfCarregamentoYCIsJlsP"_s, u"ArrayOfCarregamento"_s, u"Carregamento"_s));
    t.add(pagingType(u"PaginacaoOfModeloVeicularYCIsJlsP"_s, u"ArrayOfModeloVeicular"_s, u"ModeloVeicular"_s));
    t.add(pagingType(u"PaginacaoOfProtocolosVQbIXuKl"_s, u"ArrayOfProtocolos"_s, u"Protocolos"_s));
    // Differs from the previous Protocolos page only in its tail, yet holds ProtocolosDocumentos
    // records. Both arrays call their element Protocolos, so the array name is what tells them
    // apart.
    t.add(pagingType(u"PaginacaoOfProtocolosoGuvdyq5"_s, u"ArrayOfProtocolosDocumentos"_s, u"Protocolos"_s));
    t.add(pagingType(u"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H"_s, u"ArrayOfRetornoAlteracaoPedido"_s, u"RetornoAlteracaoPedido"_s));
    t.add(pagingType(u"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP"_s, u"ArrayOfTipoCargaEmbarcador"_s, u"TipoCargaEmbarcador"_s));
    t.add(pagingType(u"PaginacaoOfTipoOperacaoYCIsJlsP"_s, u"ArrayOfTipoOperacao"_s, u"TipoOperacao"_s));
    // The array is named after ValePedagioCarga while its elements are called ValePedagio.
    t.add(pagingType(u"PaginacaoOfValePedagioVQbIXuKl"_s, u"ArrayOfValePedagioCarga"_s, u"ValePedagio"_s));
    t.add(pagingType(u"PaginacaoOfint"_s, u"ArrayOfint"_s, u"int"_s));

    const QString cancelamento = dc("Dominio.ObjetosDeValor.WebService.CargaCancelamento");
    // Justificativa and JustificativaCancelamento are two types with the same three members but
    // different namespaces, so they cannot be merged. DataCancelamento is a nillable dateTime; the
    // booleans, the int and the three state members have no nil form.
    t.add(ClassDef{cancelamento, u"EnvioCancelamentoCarga"_s,
                   {{u"AverbacaoCTes"_s, u"ArrayOfEnvioCancelamentoAverbacaoCTe"_s, F::on, u"EnvioCancelamentoAverbacaoCTe"_s},
                    {u"CTes"_s, u"ArrayOfEnvioCancelamentoCTe"_s, F::on, u"EnvioCancelamentoCTe"_s},
                    {u"CancelarDocumentosEmitidosNoEmbarcador"_s, u"boolean"_s, F::o},
                    {u"DataCancelamento"_s, u"dateTime"_s, F::on},
                    {u"DuplicarCarga"_s, u"boolean"_s, F::o},
                    {u"EnviouAverbacoesCTesParaCancelamento"_s, u"boolean"_s, F::o},
                    {u"Justificativa"_s, u"Justificativa"_s, F::on},
                    {u"JustificativaCancelamento"_s, u"JustificativaCancelamento"_s, F::on},
                    {u"LiberarPedidosParaMontagemCarga"_s, u"boolean"_s, F::o},
                    {u"MotivoCancelamento"_s, u"string"_s, F::on},
                    {u"OperadorResponsavel"_s, u"string"_s, F::on},
                    {u"ProtocoloCarga"_s, u"int"_s, F::o},
                    {u"Situacao"_s, u"SituacaoCancelamentoCarga"_s, F::o},
                    {u"SituacaoCargaNoCancelamento"_s, u"SituacaoCarga"_s, F::o},
                    {u"Tipo"_s, u"TipoCancelamentoCarga"_s, F::o},
                    {u"Usuario"_s, u"string"_s, F::on}}});
    // Element type of AverbacaoCTes above. CodigoIntegracao is an int here, though records
    // elsewhere use that name for a string.
    t.add(ClassDef{cancelamento, u"EnvioCancelamentoAverbacaoCTe"_s,
                   {{u"ChaveCTe"_s, u"string"_s, F::on},
                    {u"CodigoIntegracao"_s, u"int"_s, F::o},
                    {u"CodigoRetorno"_s, u"string"_s, F::on},
                    {u"DataRetorno"_s, u"dateTime"_s, F::on},
                    {u"MensagemRetorno"_s, u"string"_s, F::on},
                    {u"Protocolo"_s, u"string"_s, F::on},
                    {u"Status"_s, u"StatusAverbacaoCTe"_s, F::o},
                    {u"Tipo"_s, u"TipoAverbacaoCTe"_s, F::o}}});
    // CodigoIntegradao is spelled with a d, as in Justificativa. The spelling is the element's
    // name, so it must not be harmonised with CodigoIntegracao.
    t.add(ClassDef{cancelamento, u"JustificativaCancelamento"_s,
                   {{u"Codigo"_s, u"int"_s, F::o},
                    {u"CodigoIntegradao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});

    const QString resumo = dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo");
    // The closing string gives the record a second name, Carga, beside its table name CargaResumo.
    // References use the table name, since Carga is already the payload name in
    // RetornoOfCargaVQbIXuKl.
    t.add(ClassDef{resumo, u"CargaResumo"_s,
                   {{u"NumeroCarga"_s, u"string"_s, F::on},
                    {u"Pedidos"_s, u"ArrayOfPedidoResumo"_s, F::on, u"Pedido"_s},
                    {u"Protocolo"_s, u"int"_s, F::o},
                    {u"Situacao"_s, u"string"_s, F::on}},
                   u"Carga"_s});
    // Same pairing: the array in CargaResumo is ArrayOfPedidoResumo, but its element is called
    // Pedido, matching the closing string here. CTe and NFSe share one Documento type.
    t.add(ClassDef{resumo, u"PedidoResumo"_s,
                   {{u"CTe"_s, u"ArrayOfDocumento"_s, F::on, u"Documento"_s},
                    {u"NFSe"_s, u"ArrayOfDocumento"_s, F::on, u"Documento"_s},
                    {u"NumeroPedidoEmbarcador"_s, u"string"_s, F::on},
                    {u"Protocolo"_s, u"int"_s, F::o}},
                   u"Pedido"_s});
}

} // namespace cargas
