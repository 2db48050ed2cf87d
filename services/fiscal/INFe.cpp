/*
 * Builds the table that describes the NF-e port's SOAP operations, which deal with invoices, their
 * canhoto images and the loads and orders they belong to. The paged responses and the
 * CanhotoNotaFiscal response named here are mostly built in addNFeTypes, which chains an envelope
 * to a page record, an array and an item class. Those links are strings, so a name changed on one
 * side only still compiles.
 */
#include "services/cargo/Namespaces.h"
#include "services/fiscal/Fiscal_p.h"

namespace fiscal {

// The operations of INFe in declaration order: parameters in call order
// with the namespace, flags and item name of their registration.
std::vector<soap::OperationDef> operationsNFe()
{
    // BuscarNotasPorNumeroCarga answers with a paged envelope although it takes no inicio or
    // limite, so its caller cannot choose the page through the parameters. In EnviarImagemCanhoto,
    // dataEntregaNotaCliente is a dateTime with F::n, so the date may be null, whereas the int
    // parameters beside it carry 0. Spelling and case are part of a parameter's name:
    // IntegrarNotaFiscalPorPedido has Pedido and TokenXMLNotaFiscal with capitals, while
    // IntegrarNotaFiscal has tokenXML. ArrayOfNotaFiscalNFe holds elements called NotaFiscal, not
    // NotaFiscalNFe. IntegrarNotaFiscal returns an int envelope, unlike IntegrarNotasFiscais,
    // which returns a boolean one.
    return {
        {u"BuscarNotasFiscaisVinculadas"_s, {{u"protocoloCarga"_s, u"int"_s, {}, 0}, {u"protocoloPedido"_s, u"int"_s, {}, 0}, {u"chaveCTe"_s, u"string"_s, {}, F::n}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"_s},
        {u"EnviarStreamImagemCanhoto"_s, {{u"imagem"_s, u"StreamBody"_s, messageNs(), 0}}, u"RetornoOfstring"_s},
        {u"EnviarImagemCanhotoLeituraOCR"_s, {{u"usuario"_s, u"int"_s, {}, 0}, {u"tokenImagem"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"EnviarImagemCanhoto"_s, {{u"latitude"_s, u"string"_s, {}, F::n}, {u"longitude"_s, u"string"_s, {}, F::n}, {u"usuario"_s, u"int"_s, {}, 0}, {u"canhoto"_s, u"int"_s, {}, 0}, {u"tokenImagem"_s, u"string"_s, {}, F::n}, {u"dataEntregaNotaCliente"_s, u"dateTime"_s, {}, F::n}, {u"chaveNFe"_s, u"string"_s, {}, F::n}, {u"numeroNota"_s, u"int"_s, {}, 0}, {u"serieNota"_s, u"int"_s, {}, 0}, {u"cnpjCpfEmissor"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"BuscarCargasAguardandoNotasFiscais"_s, {{u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}, {u"codigoTipoOperacao"_s, u"string"_s, {}, F::n}}, u"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"_s},
        {u"ConfirmarRecebimentoCargaAguardandoNotasFiscais"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}}, u"RetornoOfboolean"_s},
        {u"EnviarArquivoXMLNFe"_s, {{u"arquivo"_s, u"StreamBody"_s, messageNs(), 0}}, u"RetornoOfstring"_s},
        {u"IntegrarNotasFiscais"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"TokensXMLNotasFiscais"_s, u"ArrayOfTokenNF"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n, u"TokenNF"_s}}, u"RetornoOfboolean"_s},
        {u"IntegrarNotasFiscaisComAverbacaoeValePedagio"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"TokensXMLNotasFiscais"_s, u"ArrayOfTokenNF"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n, u"TokenNF"_s}, {u"Averbacao"_s, u"Averbacao"_s, dc("Dominio.ObjetosDeValor.Embarcador.Carga"), F::n}, {u"ValePedagio"_s, u"ValePedagio"_s, dc("Dominio.ObjetosDeValor.MDFe"), F::n}}, u"RetornoOfboolean"_s},
        {u"IntegrarNotaFiscal"_s, {{u"tokenXML"_s, u"TokenNF"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n}}, u"RetornoOfint"_s},
        {u"InformarCancelamentoNotaFiscal"_s, {{u"protocoloNFe"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"IntegrarNotaFiscalPorPedido"_s, {{u"Pedido"_s, u"Pedido"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"TokenXMLNotaFiscal"_s, u"TokenNF"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n}}, u"RetornoOfboolean"_s},
        {u"SolicitarNotasFiscais"_s, {{u"protocoloCarga"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"BuscarCanhotosAvulsos"_s, {{u"protocoloIntegracaoCarga"_s, u"int"_s, {}, 0}, {u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU"_s},
        {u"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario"_s, {{u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU"_s},
        {u"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario"_s, {{u"protocoloNFe"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"ExcluirNotaFiscalPorChave"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"chaveNFe"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"ExcluirNotaFiscal"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"protocoloNotaFiscal"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"RemoverNotaFiscal"_s, {{u"notaFiscal"_s, u"NotaFiscalCarga"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}}, u"RetornoOfboolean"_s},
        {u"InformarNotasFiscaisPorNumeroControle"_s, {{u"notasFiscais"_s, u"ArrayOfNotaFiscalNFe"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n, u"NotaFiscal"_s}, {u"NumeroControle"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"InformarDadosContabeisNotaFiscal"_s, {{u"notasFiscais"_s, u"ArrayOfNotaFiscalNFe"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n, u"NotaFiscal"_s}}, u"RetornoOfboolean"_s},
        {u"IntegrarDadosNotasFiscais"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"notasFiscais"_s, u"ArrayOfNotaFiscalNFe"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n, u"NotaFiscal"_s}}, u"RetornoOfboolean"_s},
        {u"EnviarStreamImagemOcorrencia"_s, {{u"imagem"_s, u"StreamBody"_s, messageNs(), 0}}, u"RetornoOfstring"_s},
        {u"EnviarDigitalizacaoCanhoto"_s, {{u"canhotoIntegracao"_s, u"Canhoto"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n}}, u"RetornoOfboolean"_s},
        {u"EnviarImagemOcorrencia"_s, {{u"usuario"_s, u"int"_s, {}, 0}, {u"ocorrencia"_s, u"int"_s, {}, 0}, {u"tokenImagem"_s, u"string"_s, {}, F::n}}, u"RetornoOfboolean"_s},
        {u"BuscarCanhotosNotasFiscaisDigitalizados"_s, {{u"inicio"_s, u"int"_s, {}, 0}, {u"limite"_s, u"int"_s, {}, 0}}, u"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU"_s},
        {u"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais"_s, {{u"protocolo"_s, u"int"_s, {}, 0}}, u"RetornoOfboolean"_s},
        {u"BuscarCanhoto"_s, {{u"protocolo"_s, u"int"_s, {}, 0}}, u"RetornoOfCanhotoNotaFiscal6G1AQy_Sx"_s},
        {u"BuscarCanhotoPorChaveNFe"_s, {{u"chaveNFe"_s, u"string"_s, {}, F::n}}, u"RetornoOfCanhotoNotaFiscal6G1AQy_Sx"_s},
        {u"SolicitarCancelamentoDoPedido"_s, {{u"protocoloIntegracaoPedido"_s, u"int"_s, {}, 0}, {u"motivoDoCancelamento"_s, u"string"_s, {}, F::n}}, u"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"_s},
        {u"EnvioNFeColeta"_s, {{u"numeroOS"_s, u"string"_s, {}, F::n}, {u"numeroContainer"_s, u"string"_s, {}, F::n}, {u"taraContainer"_s, u"decimal"_s, {}, 0}, {u"listaLacres"_s, u"ArrayOfstring"_s, arraysNs(), F::n, u"string"_s}, {u"listaChaves"_s, u"ArrayOfstring"_s, arraysNs(), F::n, u"string"_s}}, u"RetornoOfboolean"_s},
        {u"BuscarNotasPorNumeroCarga"_s, {{u"numerosCarga"_s, u"ArrayOfstring"_s, arraysNs(), F::n, u"string"_s}, {u"dataCriacaoCargaInicial"_s, u"string"_s, {}, F::n}, {u"dataCriacaoCargaFinal"_s, u"string"_s, {}, F::n}, {u"codigoIntegracaoFilial"_s, u"string"_s, {}, F::n}, {u"destinatario"_s, u"string"_s, {}, F::n}, {u"codigoTipoOperacao"_s, u"string"_s, {}, F::n}}, u"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU"_s},
        {u"EnviarXMLNotaFiscal"_s, {{u"arquivo"_s, u"StreamBody"_s, messageNs(), 0}}, u"RetornoOfstring"_s},
        {u"VincularNotaFiscal"_s, {{u"protocolo"_s, u"Protocolos"_s, dc("Dominio.ObjetosDeValor.WebService.Carga"), F::n}, {u"listaNotasFiscaisChaves"_s, u"ArrayOfNotaFiscalChave"_s, dc("Dominio.ObjetosDeValor.Embarcador.NFe"), F::n, u"NotaFiscalChave"_s}}, u"RetornoOfboolean"_s},
    };
}

} // namespace fiscal
