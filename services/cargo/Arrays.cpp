/*
 * Registers the service's array types in a type table, one definition for each, so that code
 * working from the table can relate an array to its items. A definition holds the namespace, the
 * array's name in the table, the item type's name and, where needed, the name the array has in
 * XML. The table names are different from each other throughout the list, while XML names repeat
 * across namespaces. The function only adds to the table it is given and keeps nothing itself.
 */
#include "services/cargo/Namespaces.h"
#include "services/cargo/WSCargas_p.h"

namespace cargas {

// The service's array types, each in its item type's namespace; where the
// XML name differs from the type's name it comes last.
void addArrays(soap::TypeTable& t)
{
    // No XML name is given, so the table name serves as both. The shipper's namespace has an array
    // with this same XML name, which is why that one is entered as ArrayOfObservacaoEmbarcador.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.CTe"), u"ArrayOfObservacao"_s, u"Observacao"_s});
    // The item is given by its table name, CTeEmbarcador, while the XML name keeps the plain
    // ArrayOfCTe. The WebService.CTe namespace has an ArrayOfCTe too, so only the namespace tells
    // the two apart in a message.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfCTeEmbarcador"_s, u"CTeEmbarcador"_s, u"ArrayOfCTe"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfDocumentoAnterior"_s, u"DocumentoAnterior"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfDocumentoAnteriorPapel"_s, u"DocumentoAnteriorPapel"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfModalAereoManuseio"_s, u"ModalAereoManuseio"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfModalAquaviarioBalsa"_s, u"ModalAquaviarioBalsa"_s});
    // The waterway and multimodal containers are types of their own, each with its own document
    // array; neither is the plain Container of the Carga namespace.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfModalAquaviarioContainer"_s, u"ModalAquaviarioContainer"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfModalAquaviarioContainerDocumento"_s, u"ModalAquaviarioContainerDocumento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfModalFerroviarioFerrovia"_s, u"ModalFerroviarioFerrovia"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfModalMultimodalContainer"_s, u"ModalMultimodalContainer"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfModalMultimodalContainerDocumento"_s, u"ModalMultimodalContainerDocumento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfNFe"_s, u"NFe"_s});
    // One of three arrays whose XML name is ArrayOfNotaFiscal; the others are in Embarcador.NFe
    // and WebService.Carga. The ending of the table name, here CTe, comes from the namespace and
    // never appears in the XML name.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfNotaFiscalCTe"_s, u"NotaFiscalCTe"_s, u"ArrayOfNotaFiscal"_s});
    // Both namespaces that have this XML name end in CTe, so that ending could not separate them;
    // the table name takes Embarcador instead.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfObservacaoEmbarcador"_s, u"ObservacaoEmbarcador"_s, u"ArrayOfObservacao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfOutroDocumento"_s, u"OutroDocumento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfProdutoPerigoso"_s, u"ProdutoPerigoso"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfQuantidadeCarga"_s, u"QuantidadeCarga"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.CTe"), u"ArrayOfSeguro"_s, u"Seguro"_s});
    // A nested namespace is listed before its parent, and inside a namespace the entries go by
    // table name. This array and the parent's ArrayOfBlocoCarregamento share an XML name but hold
    // different item types, so swapping their namespaces would bind a message to the wrong item.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"), u"ArrayOfBlocoCarregamentoMontagemCarga"_s, u"BlocoCarregamentoMontagemCarga"_s, u"ArrayOfBlocoCarregamento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfAnexo"_s, u"Anexo"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfBlocoCarregamento"_s, u"BlocoCarregamento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfCargaPedidoProduto"_s, u"CargaPedidoProduto"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfCarregamento"_s, u"Carregamento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfContainer"_s, u"Container"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfDistribuicao"_s, u"Distribuicao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfDivisaoCapacidadeModeloVeicular"_s, u"DivisaoCapacidadeModeloVeicular"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfEDINotfis"_s, u"EDINotfis"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfFreteNegociadoAprovador"_s, u"FreteNegociadoAprovador"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfModeloVeicular"_s, u"ModeloVeicular"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfMotorista"_s, u"Motorista"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfMotoristaContato"_s, u"MotoristaContato"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfSchedule"_s, u"Schedule"_s});
    // Here Embarcador is part of the type's real name, not an ending added to keep table names
    // apart, so no XML name follows.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfTipoCargaEmbarcador"_s, u"TipoCargaEmbarcador"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfTipoOperacao"_s, u"TipoOperacao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Carga"), u"ArrayOfTransbordo"_s, u"Transbordo"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"), u"ArrayOfContaContabil"_s, u"ContaContabil"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Documentos"), u"ArrayOfDocumentacao"_s, u"Documentacao"_s});
    // The plain table name ArrayOfProtocolos belongs to the WebService.Carga entry, which needs no
    // fourth argument.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Documentos"), u"ArrayOfProtocolosDocumentos"_s, u"ProtocolosDocumentos"_s, u"ArrayOfProtocolos"_s});
    // The items are values of the DiaSemana enumeration, which addEnumerations registers under the
    // same namespace and name; the two entries have to be changed together.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"ArrayOfDiaSemana"_s, u"DiaSemana"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Frete"), u"ArrayOfComponenteAdicional"_s, u"ComponenteAdicional"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Frota"), u"ArrayOfEquipamento"_s, u"Equipamento"_s});
    // This entry has the plain name; the vehicle array of the Rest namespace is ArrayOfVeiculoRest
    // in the table and ArrayOfVeiculo in XML.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Frota"), u"ArrayOfVeiculo"_s, u"Veiculo"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Logistica"), u"ArrayOfSubareaCliente"_s, u"SubareaCliente"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.NFe"), u"ArrayOfLote"_s, u"Lote"_s});
    // Same XML name as the CTe and Carga invoice arrays, with NFe as the ending that separates it
    // in the table.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.NFe"), u"ArrayOfNotaFiscalNFe"_s, u"NotaFiscalNFe"_s, u"ArrayOfNotaFiscal"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.NFe"), u"ArrayOfVolume"_s, u"Volume"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Pedido"), u"ArrayOfBlocosPedidosCarregamento"_s, u"BlocosPedidosCarregamento"_s});
    // Holds the plain name, so the EncaixeRetira product array further down is the one that
    // carries an ending.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Pedido"), u"ArrayOfProduto"_s, u"Produto"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Pedido"), u"ArrayOfProdutoDivisaoCapacidade"_s, u"ProdutoDivisaoCapacidade"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Pedido"), u"ArrayOfRateioFreteProduto"_s, u"RateioFreteProduto"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Pedido"), u"ArrayOfRateioFreteProdutoComponentes"_s, u"RateioFreteProdutoComponentes"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.Embarcador.Pessoas"), u"ArrayOfDadosBancarios"_s, u"DadosBancarios"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.CTe"), u"ArrayOfCTeAnterior"_s, u"CTeAnterior"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.CTe"), u"ArrayOfCTeAnteriorNota"_s, u"CTeAnteriorNota"_s});
    // Its namespace ends in CTe, which would only double the name, so the table name takes
    // WebService from the part before it.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.CTe"), u"ArrayOfCTeWebService"_s, u"CTeWebService"_s, u"ArrayOfCTe"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.CTe"), u"ArrayOfDocumentosCTe"_s, u"DocumentosCTe"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"), u"ArrayOfPedidoAgrupamento"_s, u"PedidoAgrupamento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"), u"ArrayOfRoteirizacao"_s, u"Roteirizacao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), u"ArrayOfDocumento"_s, u"Documento"_s});
    // Four arrays are ArrayOfPedido in XML. The one in WebService.Carga has that table name as
    // well; the Resumo, EncaixeRetira and Rest ones add an ending, and each needs its fourth
    // argument to be read or written under the right name.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), u"ArrayOfPedidoResumo"_s, u"PedidoResumo"_s, u"ArrayOfPedido"_s});
    // The doubled word is the type's name followed by the last part of its namespace. The XML name
    // has it once.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.CargaCancelamento"), u"ArrayOfCargaCancelamentoCargaCancelamento"_s, u"CargaCancelamentoCargaCancelamento"_s, u"ArrayOfCargaCancelamento"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.CargaCancelamento"), u"ArrayOfEnvioCancelamentoAverbacaoCTe"_s, u"EnvioCancelamentoAverbacaoCTe"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.CargaCancelamento"), u"ArrayOfEnvioCancelamentoCTe"_s, u"EnvioCancelamentoCTe"_s});
    // CargaCancelamento is a sibling namespace, not one nested in this, so its types are not
    // reachable under WebService.Carga.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfCarga"_s, u"Carga"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfCargaAgrupadaAguardandoIntegracao"_s, u"CargaAgrupadaAguardandoIntegracao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfCargaFilhaAguardandoIntegracao"_s, u"CargaFilhaAguardandoIntegracao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfCargaIntegracao"_s, u"CargaIntegracao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfCargaPreCalculoFreteDadosPedido"_s, u"CargaPreCalculoFreteDadosPedido"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfCargaSituacao"_s, u"CargaSituacao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfNotaFiscalCarga"_s, u"NotaFiscalCarga"_s, u"ArrayOfNotaFiscal"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfPedido"_s, u"Pedido"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfPostagemCorreios"_s, u"PostagemCorreios"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfPracaValePedagio"_s, u"PracaValePedagio"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfProtocolos"_s, u"Protocolos"_s});
    // The fourth argument is needed although no other array in this list is called
    // ArrayOfValePedagio: without it the XML name would be taken as ArrayOfValePedagioCarga.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carga"), u"ArrayOfValePedagioCarga"_s, u"ValePedagioCarga"_s, u"ArrayOfValePedagio"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"), u"ArrayOfPedidoEncaixeRetira"_s, u"PedidoEncaixeRetira"_s, u"ArrayOfPedido"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"), u"ArrayOfProdutoEncaixeRetira"_s, u"ProdutoEncaixeRetira"_s, u"ArrayOfProduto"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.GestaoPatio"), u"ArrayOfAtualizacaoStatusEtapa"_s, u"AtualizacaoStatusEtapa"_s});
    // The item name is plural in itself; it names the type of one element and must stay as it is.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Pedido"), u"ArrayOfFiliais"_s, u"Filiais"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Pedido"), u"ArrayOfOrganizacao"_s, u"Organizacao"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Pedido"), u"ArrayOfRetornoAlteracaoPedido"_s, u"RetornoAlteracaoPedido"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Rest.Unilever"), u"ArrayOfPedidoUnilever"_s, u"PedidoUnilever"_s, u"ArrayOfPedido"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Rest.Unilever"), u"ArrayOfStage"_s, u"Stage"_s});
    // Three driver arrays share the XML name ArrayOfMotorista: this one, the one in
    // Embarcador.Carga with the plain table name, and the one in the bare Dominio.ObjetosDeValor
    // namespace.
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Rest"), u"ArrayOfMotoristaRest"_s, u"MotoristaRest"_s, u"ArrayOfMotorista"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor.WebService.Rest"), u"ArrayOfVeiculoRest"_s, u"VeiculoRest"_s, u"ArrayOfVeiculo"_s});
    t.add(ArrayDef{dc("Dominio.ObjetosDeValor"), u"ArrayOfMotoristaObjetosDeValor"_s, u"MotoristaObjetosDeValor"_s, u"ArrayOfMotorista"_s});
    // The last three are the exception to the namespace rule: their items are XML Schema's
    // built-in types, while the arrays have a namespace of their own from arraysNs. The item names
    // keep the schema's spelling, so "int" and "string" stay in lower case, also after ArrayOf.
    t.add(ArrayDef{arraysNs(), u"ArrayOfanyType"_s, u"anyType"_s});
    t.add(ArrayDef{arraysNs(), u"ArrayOfint"_s, u"int"_s});
    t.add(ArrayDef{arraysNs(), u"ArrayOfstring"_s, u"string"_s});
}

} // namespace cargas
