/*
 * Builds the table that describes the CT-e port's SOAP operations as plain data. An entry joins an
 * operation name, its parameters and the name of the response type, so nothing is sent or parsed
 * here. A parameter holds its name, type name, namespace and flags, and arrays add the name of
 * their item element. Types are referred to by name only, so the compiler cannot notice a
 * misspelled one; a name has to match its type descriptor letter for letter.
 */
#include "services/cargo/Namespaces.h"
#include "services/fiscal/Fiscal_p.h"

namespace fiscal {

// The operations of ICTe in declaration order: parameters in call order
// with the namespace, flags and item name of their registration.
std::vector<soap::OperationDef> operationsCTe()
{
    // Strings, classes and arrays carry F::n, while int, decimal, enumerations and StreamBody
    // carry 0; built-in types leave the namespace empty. Dates travel as strings on this port.
    // Parameter order differs between similar calls: BuscarCTesTk puts token before inicio,
    // BuscarCTesPorPeriodoTk puts it last, and BuscarTitulosPorPeriodo starts with inicio and
    // limite. An item name need not follow its array's name: ArrayOfCTeEmbarcador holds CTe
    // elements. BuscarCTePorChave answers with RetornoOfCTe_S2VakUsz but BuscarCTePorProtocolo
    // with RetornoOfCTepIzbOyUQ, two separate types, so the ending is part of the name and must be
    // copied whole.
    return {
        {u"BuscarAverbacaoCTes"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTes"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTesTk"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"token"_s, u"string"_s, {}, F::n}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTesPorCarga"_s, {{u"protocoloIntegracaoCarga"_s, u"int"_s, {}, 0}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTesPorOcorrencia"_s, {{u"protocoloIntegracaoOcorrencia"_s, u"int"_s, {}, 0}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTesPorBoleto"_s, {{u"nossoNumeroBoleto"_s, u"string"_s, {}, F::n}, {u"numeroBanco"_s, u"string"_s, {}, F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTesPorPeriodo"_s, {{u"dataInicial"_s, u"string"_s, {}, F::n}, {u"dataFinal"_s, u"string"_s, {}, F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}, {u"codigoTipoOperacao"_s, u"string"_s, {}, F::n}, {u"situacao"_s, u"string"_s, {}, F::n}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTesPorPeriodoTk"_s, {{u"dataInicial"_s, u"string"_s, {}, F::n}, {u"dataFinal"_s, u"string"_s, {}, F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}, {u"codigoTipoOperacao"_s, u"string"_s, {}, F::n}, {u"situacao"_s, u"string"_s, {}, F::n}, {u"token"_s, u"string"_s, {}, F::n}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTesComplementaresAguardandoIntegracao"_s, {{u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"codificarUTF8"_s, u"string"_s, {}, F::n}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"_s},
        {u"ConfirmarIntegracaoCTeComplementar"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"GerarCCe"_s, {{u"camposCCe"_s, u"CamposCCe"_s, dc("Dominio.ObjetosDeValor.WebService.CTe"), F::n}, {u"protocoloCTe"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"EnviarCCe"_s, {{u"cce"_s, u"CCe"_s, dc("Dominio.ObjetosDeValor.WebService.CTe"), F::n}}, u"RetornoOfboolean"_s},
        {u"ConfirmarRecebimentoCancelamentoCTeComplementar"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"BuscarCTePorProtocolo"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}}, u"RetornoOfCTepIzbOyUQ"_s},
        {u"InformarPrevisaoPagamentoCTe"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}, {u"dataPrevisaoPagamento"_s, u"string"_s, {}, F::n}, {u"observacao"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"ConfirmarPagamentoCTe"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}, {u"dataPagamento"_s, u"string"_s, {}, F::n}, {u"observacao"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta"_s, {{u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfint51p1vPsU"_s},
        {u"BuscarTitulosPorPeriodo"_s, {{u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}, {u"dataInicial"_s, u"string"_s, {}, F::n}, {u"dataFinal"_s, u"string"_s, {}, F::n}}, u"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"_s},
        {u"BuscarCTeCanceladoPorProtocolo"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}, {u"statusCTe"_s, u"string"_s, {}, F::n}}, u"RetornoOfCTepIzbOyUQ"_s},
        {u"ConfirmarConsultaCTeCancelado"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"BuscarOutrosDocsPorPeriodo"_s, {{u"dataInicial"_s, u"string"_s, {}, F::n}, {u"dataFinal"_s, u"string"_s, {}, F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s},
        {u"BuscarFaturaCTes"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"tipoDocumentoRetorno"_s, u"TipoDocumentoRetorno"_s, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"_s},
        {u"QuitarTituloCTe"_s, {{u"codigoTitulo"_s, u"int"_s, {}, 0}, {u"dataPagamento"_s, u"string"_s, {}, F::n}, {u"observacao"_s, u"string"_s, {}, F::n}, {u"valorAcrescimo"_s, u"decimal"_s, {}, 0}, {u"valorDesconto"_s, u"decimal"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"BuscarFaturasCTePorProtocolo"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}}, u"RetornoOfFaturasCTepIzbOyUQ"_s},
        {u"BuscarNotaFiscal"_s, {{u"chaveNFe"_s, u"string"_s, {}, F::n}}, u"RetornoOfDocumentosCTepIzbOyUQ"_s},
        {u"BuscarCTesFaturadosPendenteDeIntegracao"_s, {{u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfint51p1vPsU"_s},
        {u"ConfirmarIntegracaoCTeFaturado"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"VerificarSituacaoCTe"_s, {{u"chavesCTe"_s, u"ArrayOfstring"_s, arraysNs(), F::n, u"string"_s}}, u"RetornoOfArrayOfSituacaoCTepIzbOyUQ"_s},
        {u"EnviarArquivoXMLCTe"_s, {{u"arquivo"_s, u"StreamBody"_s, messageNs(), 0}}, u"RetornoOfstring"_s},
        {u"AnularCTe"_s, {{u"protocoloCTe"_s, u"int"_s, {}, 0}, {u"dataEventoDesacordo"_s, u"string"_s, {}, F::n}, {u"valorCTeSustituicao"_s, u"decimal"_s, {}, 0}, {u"cnpjTomador"_s, u"string"_s, {}, F::n}, {u"observacaoCTeAnulacao"_s, u"string"_s, {}, F::n}, {u"observacaoCTeSustituicao"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"IntegrarDadosCTesAnteriores"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"Ctes"_s, u"ArrayOfCTeEmbarcador"_s, dc("Dominio.ObjetosDeValor.Embarcador.CTe"), F::n, u"CTe"_s}}, u"RetornoOfboolean"_s},
        {u"IntegrarCTesAnteriores"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"TokensXMLCtes"_s, u"ArrayOfTokenCte"_s, dc("Dominio.ObjetosDeValor.Embarcador.CTe"), F::n, u"TokenCte"_s}}, u"RetornoOfboolean"_s},
        {u"ReemitirCTesRejeitados"_s, {{u"protocoloCarga"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"RetornarIntegracaoPagamento"_s, {{u"retornoIntegracaoPagamento"_s, u"RetornoIntegracaoPagamento"_s, dc("Dominio.ObjetosDeValor.Embarcador.Escrituracao"), F::n}}, u"RetornoOfboolean"_s},
        {u"BuscarCTePorChave"_s, {{u"chaveCTe"_s, u"string"_s, {}, F::n}}, u"RetornoOfCTe_S2VakUsz"_s},
        {u"EnviarCTeAnterior"_s, {{u"cte"_s, u"CTeEmbarcador"_s, dc("Dominio.ObjetosDeValor.Embarcador.CTe"), F::n}, {u"numeroCarga"_s, u"string"_s, {}, F::n}, {u"numeroBooking"_s, u"string"_s, {}, F::n}, {u"numeroOS"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"EnviarDadosAverbacao"_s, {{u"dadosAverbacao"_s, u"DadosAverbacao"_s, dc("Dominio.ObjetosDeValor.Embarcador.CTe"), F::n}, {u"numeroCarga"_s, u"string"_s, {}, F::n}, {u"numeroBooking"_s, u"string"_s, {}, F::n}, {u"numeroOS"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"BuscarDadosAverbacao"_s, {{u"chaveCTe"_s, u"string"_s, {}, F::n}}, u"RetornoOfArrayOfDadosAverbacao_S2VakUsz"_s},
        {u"SalvarDadosDoMercante"_s, {{u"dadosDoMercante"_s, u"DadosDoMercante"_s, dc("Dominio.ObjetosDeValor.WebService.CTe"), F::n}}, u"RetornoOfboolean"_s},
        {u"IntegrarDadosCTeAnteriores"_s, {{u"dadosCtes"_s, u"DadosCTes"_s, dc("Dominio.ObjetosDeValor.WebService.CTe"), F::n}}, u"RetornoOfboolean"_s},
        {u"RealizarAnulacaoGerencial"_s, {{u"requestAnulacao"_s, u"RequestAnulacaoGerencial"_s, dc("Dominio.ObjetosDeValor.WebService.CTe"), F::n}}, u"RetornoOfboolean"_s},
        {u"EnviarCTe"_s, {{u"cte"_s, u"CTeEmbarcador"_s, dc("Dominio.ObjetosDeValor.Embarcador.CTe"), F::n}, {u"protocoloCarga"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
    };
}

} // namespace fiscal
