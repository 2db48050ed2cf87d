/*
 * Registers the service's enumerations in a type table, each as a namespace, a name and the list
 * of its values as text. The position in a list carries one meaning, that the first value is what
 * a new element starts with, so moving a value to the front changes the content of elements nobody
 * filled in. No numbers are given, and the texts stand for the values themselves. Enumeration
 * values in XML are compared exactly, so spelling, case, accents and underscores have to stay as
 * the service declares them. The function only adds to the table it is given.
 */
#include "services/cargo/Namespaces.h"
#include "services/cargo/WSCargas_p.h"

namespace cargas {

// The service's enumerations, values in order; the first is a new element's default.
void addEnumerations(soap::TypeTable& t)
{
    // There is no neutral value in this list, so a new element already says Definitiva; a
    // provisional one has to be set.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"FormaAverbacaoCTE"_s, {u"Definitiva"_s, u"Provisoria"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"OpcaoSimNao"_s, {u"Nao"_s, u"Sim"_s, u"Todos"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"StatusAverbacaoCTe"_s, {u"Pendente"_s, u"Sucesso"_s, u"Cancelado"_s, u"Enviado"_s, u"AgEmissao"_s, u"AgCancelamento"_s, u"Rejeicao"_s, u"Todos"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"StatusMDFe"_s, {u"Todos"_s, u"EmDigitacao"_s, u"Pendente"_s, u"Enviado"_s, u"Autorizado"_s, u"EmEncerramento"_s, u"Encerrado"_s, u"EmCancelamento"_s, u"Cancelado"_s, u"Rejeicao"_s, u"EmitidoContingencia"_s, u"AguardandoCompraValePedagio"_s, u"EventoInclusaoMotoristaEnviado"_s}});
    // Starting with Nenhum means that neither Producao nor Homologacao is chosen until the caller
    // sets one.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoAmbiente"_s, {u"Nenhum"_s, u"Producao"_s, u"Homologacao"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoAverbacaoCTe"_s, {u"Autorizacao"_s, u"Cancelamento"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoCTE"_s, {u"Todos"_s, u"Normal"_s, u"Complemento"_s, u"Anulacao"_s, u"Substituto"_s}});
    // CTouNF is a single value for either kind of document, not a combination of two entries.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoDocumentoAnulacao"_s, {u"NFe"_s, u"CTe"_s, u"CTouNF"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoDocumentoAverbacao"_s, {u"Conhecimento"_s, u"OrdemServico"_s}});
    // Close to TipoDocumentoAnulacao but not interchangeable with it: NF and Outros exist only
    // here, CTe and CTouNF only there.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoDocumentoCTe"_s, {u"NFe"_s, u"NF"_s, u"Outros"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoImpressao"_s, {u"Retrato"_s, u"Paisagem"_s}});
    // ModalidadePagamentoFrete repeats these three values and adds NaoDefinido at its end, so both
    // types start as Pago, and only the other one can say that nothing was defined.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoPagamento"_s, {u"Pago"_s, u"A_Pagar"_s, u"Outros"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoPessoa"_s, {u"Fisica"_s, u"Juridica"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoPropostaFeeder"_s, {u"Mercosul"_s, u"Alianca"_s, u"HSBR"_s, u"Outros"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoProprietarioVeiculo"_s, {u"TACAgregado"_s, u"TACIndependente"_s, u"Outros"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoRateioProdutos"_s, {u"Nenhum"_s, u"Peso"_s, u"Valor"_s}});
    // Unlike TipoTomador, this list has no NaoInformado: a new element already names the Remetente
    // as the party. The underscores in Emitente_CTE and Tomador_Servico belong to the values.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoSeguro"_s, {u"Remetente"_s, u"Expedidor"_s, u"Recebedor"_s, u"Destinatario"_s, u"Emitente_CTE"_s, u"Tomador_Servico"_s}});
    // Three enumerations describe the kind of service with different spellings: SubContratacao and
    // RedIntermediario here, SubContratada and RedespachoIntermediario in TipoServicoCarga,
    // Subcontratacao and RedespachoIntermediario in TipoServicoMultimodal. A text taken from one
    // can be unknown to another, so convert value by value.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoServico"_s, {u"Normal"_s, u"SubContratacao"_s, u"Redespacho"_s, u"RedIntermediario"_s, u"ServVinculadoMultimodal"_s, u"TransporteDePessoas"_s, u"TransporteDeValores"_s, u"ExcessoDeBagagem"_s}});
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"TipoTomador"_s, {u"NaoInformado"_s, u"Remetente"_s, u"Expedidor"_s, u"Recebedor"_s, u"Destinatario"_s, u"Intermediario"_s, u"Outros"_s}});
    // Starts as M3, so a weight needs its unit set explicitly. These codes are separate from
    // UnidadeDeMedidaCTeAereo, where the kilogram is written Quilograma and not KG.
    t.add(EnumDef{dc("Dominio.Enumeradores"), u"UnidadeMedida"_s, {u"M3"_s, u"KG"_s, u"TON"_s, u"UN"_s, u"LT"_s, u"MMBTU"_s, u"M3_ST"_s}});
    // From here the entries belong to the Embarcador.Enumeradores namespace, not to
    // Dominio.Enumeradores; a new enumeration has to go under the namespace its service type has.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"AcondicionamentoCarga"_s, {u"NaoDefinido"_s, u"Paletizado"_s, u"Estivado"_s, u"Pendurado"_s, u"Granel"_s, u"Outros"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"ClassificacaoNFe"_s, {u"Todos"_s, u"SemClassificacao"_s, u"Revenda"_s, u"NaoRevenda"_s, u"NFEletronicos"_s, u"GrandesVolumes"_s, u"MateriaPrima"_s, u"Retira"_s, u"VM"_s}});
    // The week starts on Sunday, so a new element says Domingo. ArrayOfDiaSemana in the array list
    // uses this type for its items.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"DiaSemana"_s, {u"Domingo"_s, u"Segunda"_s, u"Terca"_s, u"Quarta"_s, u"Quinta"_s, u"Sexta"_s, u"Sabado"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"DirecaoViagemMultimodal"_s, {u"Todos"_s, u"Norte"_s, u"Sul"_s, u"Leste"_s, u"Oeste"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"Escolaridade"_s, {u"SemInstrucaoFormal"_s, u"EnsinoFundamental"_s, u"EnsinoMedio"_s, u"EnsinoSuperior"_s, u"PosGraduacao"_s, u"Mestrado"_s, u"Doutorado"_s}});
    // The catch-all Outros comes first here, whereas many other lists have it last, so an element
    // left alone says Outros and not Solteiro.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"EstadoCivil"_s, {u"Outros"_s, u"Solteiro"_s, u"Casado"_s, u"Divorciado"_s, u"Desquitado"_s, u"Viuvo"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"FerroviaResponsavel"_s, {u"FerroviaOrigem"_s, u"FerroviaDestino"_s}});
    // PagamentoMaritimo has the same three values behind a leading NaoDefinido. A new element of
    // this type therefore says Collect, while one of the other type says that nothing is defined.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"FretePrepaid"_s, {u"Collect"_s, u"Prepaid"_s, u"PrepaidAbroad"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"IndicadorIE"_s, {u"ContribuinteICMS"_s, u"ContribuinteIsento"_s, u"NaoContribuinte"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"IndicativoColetaEntrega"_s, {u"NaoInformado"_s, u"Coleta"_s, u"Entrega"_s}});
    // The codes run from Im01 to Im15 and then jump to Im99, so they can't be produced by counting
    // up from the position: the sixteenth value is Im99, not Im16.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"InformacaoManuseio"_s, {u"Im01"_s, u"Im02"_s, u"Im03"_s, u"Im04"_s, u"Im05"_s, u"Im06"_s, u"Im07"_s, u"Im08"_s, u"Im09"_s, u"Im10"_s, u"Im11"_s, u"Im12"_s, u"Im13"_s, u"Im14"_s, u"Im15"_s, u"Im99"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"ModalPropostaMultimodal"_s, {u"Nenhum"_s, u"PortoPorta"_s, u"PortaPorto"_s, u"PortaPorta"_s, u"PortoPorto"_s}});
    // NaoDefinido is the last value, not the first, so leaving the element alone means Pago; to
    // send the undefined state it has to be set.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"ModalidadePagamentoFrete"_s, {u"Pago"_s, u"A_Pagar"_s, u"Outros"_s, u"NaoDefinido"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"ModeloNotaFiscal"_s, {u"NFModelo01Avulsa"_s, u"Produtor"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"ModoCompraValePedagioTarget"_s, {u"CartaoTarget"_s, u"PedagioTagViaFacil"_s, u"PedagioTagVeloe"_s, u"PedagioTagMoveMais"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"PagamentoMaritimo"_s, {u"NaoDefinido"_s, u"Collect"_s, u"Prepaid"_s, u"PrepaidAbroad"_s}});
    // Lower and upper case initials are mixed, as in peso and PesoLiquido. Both are separate
    // values, and bringing the list to one style would change the texts exchanged with the
    // service.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"ParametroRateioFormula"_s, {u"todos"_s, u"peso"_s, u"distancia"_s, u"porNotaFiscal"_s, u"ValorMercadoria"_s, u"porCTe"_s, u"porValorCTe"_s, u"MetroCubico"_s, u"porFracionadaTonelada"_s, u"porFracionadaMetroCubico"_s, u"PesoLiquido"_s, u"Volume"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"RegimeTributario"_s, {u"NaoInformado"_s, u"SimplesNacional"_s, u"LucroReal"_s, u"LucroPresumido"_s}});
    // The first value reports a finished cancellation, so a new element says Cancelada before any
    // result is known. Code that builds one has to set the value in each outcome, including the
    // rejected and the waiting ones.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"RetornoSolicitacaoCancelamento"_s, {u"Cancelada"_s, u"EmCancelamento"_s, u"CancelamentoRejeitado"_s, u"AguardandoAprovacao"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoAlteracaoPedido"_s, {u"AguardandoAprovacao"_s, u"AguardandoAprovacaoTransportador"_s, u"Aprovada"_s, u"Reprovada"_s}});
    // A new element says Autorizada, the successful state, so set the status rather than rely on
    // the start value. SituacaoNFeSefaz has just the first three of these values, and a text such
    // as Rejeitada or Pendente has no counterpart there.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoCTeSefaz"_s, {u"Autorizada"_s, u"Cancelada"_s, u"Denegada"_s, u"Rejeitada"_s, u"Pendente"_s, u"Enviada"_s, u"Inutilizada"_s, u"EmDigitacao"_s, u"EmCancelamento"_s, u"EmInutilizacao"_s, u"Anulado"_s, u"AguardandoAssinatura"_s, u"AguardandoAssinaturaCancelamento"_s, u"AguardandoAssinaturaInutilizacao"_s, u"AguardandoEmissaoEmail"_s, u"AguardandoNFSe"_s, u"ContingenciaFSDA"_s, u"AnuladoGerencialmente"_s}});
    // The waiting states are split by document: the MDFe and the CTe each have one value for their
    // cancellation and another for that of their averbacao. Code that looks for a pending
    // cancellation has to test them all.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoCancelamentoCarga"_s, {u"AgConfirmacao"_s, u"EmCancelamento"_s, u"Cancelada"_s, u"RejeicaoCancelamento"_s, u"Anulada"_s, u"Reprovada"_s, u"AgCancelamentoMDFe"_s, u"AgCancelamentoAverbacaoMDFe"_s, u"AgCancelamentoCTe"_s, u"AgCancelamentoAverbacaoCTe"_s, u"AgIntegracao"_s, u"FinalizandoCancelamento"_s, u"AgAprovacaoSolicitacao"_s, u"SolicitacaoReprovada"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoCanhoto"_s, {u"Todas"_s, u"Pendente"_s, u"Justificado"_s, u"RecebidoFisicamente"_s, u"Extraviado"_s, u"EntregueMotorista"_s, u"EnviadoCliente"_s, u"RecebidoCliente"_s, u"Cancelado"_s}});
    // Todas is near the end and PermiteCTeManual comes after it, so neither the first nor the last
    // place can be taken for the catch-all. A new element says NaLogistica.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoCarga"_s, {u"NaLogistica"_s, u"Nova"_s, u"CalculoFrete"_s, u"AgTransportador"_s, u"AgNFe"_s, u"PendeciaDocumentos"_s, u"AgImpressaoDocumentos"_s, u"ProntoTransporte"_s, u"EmTransporte"_s, u"LiberadoPagamento"_s, u"Encerrada"_s, u"Cancelada"_s, u"AgIntegracao"_s, u"EmTransbordo"_s, u"Anulada"_s, u"Todas"_s, u"PermiteCTeManual"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoDigitalizacaoCanhoto"_s, {u"Todas"_s, u"PendenteDigitalizacao"_s, u"AgAprovocao"_s, u"Digitalizado"_s, u"DigitalizacaoRejeitada"_s, u"Cancelada"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoFilial"_s, {u"SemSitaucao"_s, u"RecibidoDeMRDR"_s, u"RequisitoDeCompra"_s, u"PrecoPadraoEstimado"_s, u"ProntoTodosUsuarios"_s, u"IntencaoDescontinuar"_s, u"EmDescontinuacao"_s, u"Descontinuado"_s, u"DesativadoCriadoComErro"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoNFeSefaz"_s, {u"Autorizada"_s, u"Cancelada"_s, u"Denegada"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoRetornoFreteRota"_s, {u"Todos"_s, u"FreteValido"_s, u"TabelaNaoEncontrada"_s, u"NaoEncontrouTipoCarga"_s, u"NaoEncontrouModeloVeicularCarga"_s, u"MaisQueUmaTabelaParaRota"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"SituacaoTrackingDocumentacao"_s, {u"Todos"_s, u"SemRegistros"_s, u"TodosRegistros"_s}});
    // Cancelled, partial and complete states are separate values; EXPEXPParcialDistrib and Distrib
    // share an ending, so compare the whole text and not a part of it.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"StatusEXP"_s, {u"NaoDefinido"_s, u"AguardandoDistrib"_s, u"PEGerado"_s, u"EXPCancelada"_s, u"PEParcialGerado"_s, u"EXPEXPParcialDistrib"_s, u"Distrib"_s, u"PVGerado"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"StatusPedidoEmbarcador"_s, {u"Todos"_s, u"NaoDefinido"_s, u"Aberto"_s, u"BloqueadoPorRegra"_s, u"BloqueadoPorVerba"_s, u"AguardandoSalesForce"_s, u"Liberado"_s, u"Encerrado"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoArea"_s, {u"Raio"_s, u"Poligono"_s, u"Ponto"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoCalculoCargaFracionada"_s, {u"Nenhum"_s, u"Tonelada"_s, u"MetroCubito"_s}});
    // With two values and no neutral one, an element left alone asks for Cancelamento, never for
    // Anulacao.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoCancelamentoCarga"_s, {u"Cancelamento"_s, u"Anulacao"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoCanhoto"_s, {u"Todos"_s, u"NFe"_s, u"Avulso"_s, u"CTeSubcontratacao"_s, u"CTe"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoCarroceria"_s, {u"NaoAplicavel"_s, u"Aberta"_s, u"FechadaBau"_s, u"Graneleira"_s, u"PortaContainer"_s, u"Utilitario"_s, u"Sider"_s, u"Todos"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoCobrancaMultimodal"_s, {u"Nenhum"_s, u"BLLongoCurso"_s, u"NotaFiscalServico"_s, u"CTeRodoviario"_s, u"CTeMultimodal"_s, u"CTEAquaviario"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoComercial"_s, {u"NaoComercial"_s, u"Vendedor"_s, u"Gerente"_s, u"Supervisor"_s, u"GerenteNacional"_s, u"GerenteRede"_s, u"GerenteArea"_s, u"Promotor"_s, u"SupervisorVorozo"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoComponenteFrete"_s, {u"TODOS"_s, u"ICMS"_s, u"PEDAGIO"_s, u"DESCARGA"_s, u"FRETE"_s, u"ADVALOREM"_s, u"ISS"_s, u"OUTROS"_s, u"ValorKM"_s, u"ValorKMExcedente"_s, u"CLIENTE"_s, u"PISCONFIS"_s, u"INCONSISTENTE"_s}});
    // Poupança has a cedilla that is part of the value. The literal is UTF-16, so the source must
    // be saved and compiled in an encoding that keeps the character.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoContaBanco"_s, {u"Nenhum"_s, u"Corrente"_s, u"Poupança"_s, u"Salario"_s}});
    // Outros sits in the middle of the list, with further vessel types after it, so it can't be
    // found by taking the last entry. LançamentoDeLinhas needs its cedilla kept, as in
    // TipoContaBanco.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoEmbarcacao"_s, {u"Nenhum"_s, u"Alvarenga"_s, u"Barcaca"_s, u"BarcacaPropulsada"_s, u"Cargueiro"_s, u"CatamaraMisto"_s, u"CatamaraPassageiros"_s, u"ChataCargueira"_s, u"ChataGraneleira"_s, u"ChataMista"_s, u"ChataTanque"_s, u"Empurrador"_s, u"Estimulacao"_s, u"FerryBoat"_s, u"Flotel"_s, u"Flutuante"_s, u"CabreaGuindaste"_s, u"LanchaMista"_s, u"LanchaPassageiros"_s, u"LanchaPratico"_s, u"ManuseioDeEspias"_s, u"Pesquisa"_s, u"Rebocador"_s, u"Suprimento"_s, u"Transbordador"_s, u"CargaPesada"_s, u"Frigorifico"_s, u"Glp"_s, u"Graneleiro"_s, u"MineroPetroleiro"_s, u"MultiProposito"_s, u"NavioCisterna"_s, u"Passageiros"_s, u"Petroleiro"_s, u"PortaConteiner"_s, u"TanqueQuimico"_s, u"RoRo"_s, u"Draga"_s, u"Outros"_s, u"Balsa"_s, u"Dsv"_s, u"Swath"_s, u"Rov"_s, u"Ahts"_s, u"Ut4000"_s, u"Ut750"_s, u"Rsv"_s, u"TanqueGlp"_s, u"PatrolVessel"_s, u"TanqueGnl"_s, u"LançamentoDeLinhas"_s, u"BarcoAMotor"_s, u"BalsaMotorizada"_s, u"Mpsv"_s, u"Pesqueiro"_s, u"Psv"_s}});
    // The values combine two choices, order or invoice and grouped or individual, and the last one
    // groups invoices across orders. A new element makes neither choice, as NaoInformado comes
    // first.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoEmissaoCTeDocumentos"_s, {u"NaoInformado"_s, u"EmitePorPedidoAgrupado"_s, u"EmitePorNotaFiscalAgrupada"_s, u"EmitePorNotaFiscalIndividual"_s, u"EmitePorPedidoIndividual"_s, u"EmitePorNotaFiscalAgrupadaEntrePedidos"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoFavorecidoCIOT"_s, {u"Transportador"_s, u"Motorista"_s}});
    // Filial precedes Matriz, so a head office has to be set explicitly.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoFilial"_s, {u"Filial"_s, u"Matriz"_s, u"Agencia"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoIMO"_s, {u"Todos"_s, u"ApenasIMO"_s, u"TodosDocumentos"_s}});
    // UsarPadrao leaves the decision to a default held elsewhere; the other two values override it
    // in one direction each.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoInclusaoPedagioBaseCalculoICMS"_s, {u"UsarPadrao"_s, u"SempreIncluir"_s, u"NuncaIncluir"_s}});
    // NaoInformada and NaoPossuiIntegracao are different statements, nothing said and no
    // integration, and a new element makes the first. Several names recur with an ending for a
    // special purpose, and CIOT is a value as well as an ending, so a test by prefix or suffix
    // would mix up separate integrations.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoIntegracao"_s, {u"NaoInformada"_s, u"NaoPossuiIntegracao"_s, u"Avior"_s, u"FTP"_s, u"Email"_s, u"Avon"_s, u"Natura"_s, u"OpenTech"_s, u"AngelLira"_s, u"SemParar"_s, u"BrasilRisk"_s, u"Buonny"_s, u"NOX"_s, u"Carrefour"_s, u"GoldenService"_s, u"GPA"_s, u"CIOT"_s, u"BuonnyRNTRC"_s, u"Ortec"_s, u"APIGoogle"_s, u"ZevadIzoruvevivCIOT"_s, u"Magalog"_s, u"MundialRisk"_s, u"DiariaMotoristaProprio"_s, u"Piracanjuba"_s, u"OnixSat"_s, u"Trafegus"_s, u"Marfrig"_s, u"Minerva"_s, u"Sascar"_s, u"Logiun"_s, u"InteliPost"_s, u"GPAMDFe"_s, u"Target"_s, u"Raster"_s, u"GPAEscrituracaoCTe"_s, u"ZevadIzoruveviv"_s, u"MagalogMDFe"_s, u"Omnilink"_s, u"Autotrac"_s, u"UnileverFourKites"_s, u"Digibee"_s, u"Sighra"_s, u"Telerisco"_s, u"Krona"_s, u"CargoX"_s, u"BrasilRiskGestao"_s, u"PH"_s, u"Infolog"_s, u"Ravex"_s, u"SmartTracking"_s, u"MagalogEscrituracao"_s, u"Riachuelo"_s, u"Boticario"_s, u"MercadoLivre"_s, u"Repom"_s, u"MixTelematics"_s, u"SaintGobain"_s, u"Toledo"_s, u"A52"_s, u"Intercement"_s, u"Adagio"_s, u"PagBem"_s, u"Didev"_s, u"ANTT"_s, u"Qbit"_s, u"AX"_s, u"Sefaz"_s, u"Positron"_s, u"Ultragaz"_s, u"GVSAT"_s, u"Kaboo"_s, u"SAD"_s, u"Correios"_s, u"SystemSat"_s, u"Getrak"_s, u"Michelin"_s, u"KuehneNagel"_s, u"Dansales"_s, u"DBTrans"_s, u"Emillenium"_s, u"DTe"_s, u"MicDta"_s, u"VTEX"_s, u"TelhaNorte"_s, u"Vtrack"_s, u"QualP"_s, u"CadastrosMulti"_s, u"Totvs"_s, u"Gadle"_s, u"Cobasi"_s, u"A2"_s, u"Pamcard"_s, u"Onetrust"_s, u"MarfrigOrdemEmbarque"_s, u"InforDoc"_s, u"Sintegra"_s, u"Isis"_s, u"Magalu"_s, u"GSW"_s, u"DPA"_s, u"DPACiot"_s, u"CTASmart"_s, u"Havan"_s, u"Frota162"_s, u"Dexco"_s, u"Spytruck"_s, u"Intercab"_s, u"Link"_s, u"RastreamentoCSX"_s, u"Traffilog"_s, u"Protheus"_s, u"Unilever"_s, u"NSTech"_s, u"Simonetti"_s, u"Marisa"_s, u"Deca"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoModal"_s, {u"Todos"_s, u"Rodoviario"_s, u"Aereo"_s, u"Aquaviario"_s, u"Ferroviario"_s, u"Dutoviario"_s, u"Multimodal"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoModeloVeicularCarga"_s, {u"SemModeloVeicular"_s, u"Todos"_s, u"Geral"_s, u"Reboque"_s, u"Tracao"_s}});
    // The third-party value is Terceiro here but Terceiros in TipoPropriedadeVeiculo, so the text
    // can't be copied from a driver to a vehicle.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoMotorista"_s, {u"Todos"_s, u"Proprio"_s, u"Terceiro"_s}});
    // A new element says Entrada; an outgoing invoice needs Saida set.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoOperacaoNotaFiscal"_s, {u"Entrada"_s, u"Saida"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoOutroDocumento"_s, {u"Declaracao"_s, u"Dutoviario"_s, u"Outros"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoPagamentoCIOT"_s, {u"SemPgto"_s, u"Cartao"_s, u"Deposito"_s, u"Transferencia"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoParentesco"_s, {u"Nenhum"_s, u"Outro"_s, u"Pai"_s, u"Mae"_s, u"Filhos"_s, u"Irmao"_s, u"Avo"_s, u"Neto"_s, u"Tio"_s, u"Sobrinho"_s, u"Bisavo"_s, u"Bisneto"_s, u"Primo"_s, u"Trisavo"_s, u"Trineto"_s, u"TioAvo"_s, u"SobrinhoNeto"_s, u"Esposo"_s}});
    // Starts as Entrega with no neutral value, unlike IndicativoColetaEntrega, which has
    // NaoInformado first and no Reentrega.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoPedido"_s, {u"Entrega"_s, u"Coleta"_s, u"Reentrega"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoProbe"_s, {u"NaoDefinido"_s, u"Probe"_s, u"Termografo"_s}});
    // TakePayFeeder and TAkePayCabotagem differ in the case of their second letter, and each has
    // to be kept as written to match.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoPropostaMultimodal"_s, {u"Nenhum"_s, u"CargaFechada"_s, u"CargaFracionada"_s, u"Feeder"_s, u"VAS"_s, u"TakePayFeeder"_s, u"TAkePayCabotagem"_s, u"NoShowCabotagem"_s, u"FaturamentoContabilidade"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoPropriedadeContainer"_s, {u"Nenhum"_s, u"Proprio"_s, u"Soc"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoPropriedadeVeiculo"_s, {u"Proprio"_s, u"Terceiros"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoRodado"_s, {u"NaoAplicavel"_s, u"Truck"_s, u"Toco"_s, u"CavaloMecanico"_s, u"VAN"_s, u"Utilitario"_s, u"Outros"_s}});
    // NaoInformado closes the list, so an element left alone claims the Normal service and does
    // not say that it was not informed.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoServicoCarga"_s, {u"Normal"_s, u"SubContratada"_s, u"NormalESubContratada"_s, u"Redespacho"_s, u"RedespachoIntermediario"_s, u"SVMProprio"_s, u"SVMTerceiro"_s, u"Feeder"_s, u"NaoInformado"_s}});
    // Here Nenhum comes before Normal, the reverse of the choice in TipoServicoCarga. The two
    // linked multimodal values distinguish own from third-party service.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoServicoMultimodal"_s, {u"Nenhum"_s, u"Normal"_s, u"Subcontratacao"_s, u"RedespachoIntermediario"_s, u"VinculadoMultimodalTerceiro"_s, u"VinculadoMultimodalProprio"_s, u"Redespacho"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoTipoSubareaCliente"_s, {u"Portaria"_s, u"Patio"_s, u"Estacionamento"_s, u"Balanca"_s, u"Carregamento"_s, u"Descarregamento"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoTrackingDocumentacao"_s, {u"Todos"_s, u"Cabotagem"_s, u"Feeder"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoTrafego"_s, {u"Proprio"_s, u"Mutuo"_s, u"Rodoferroviario"_s, u"Rodoviario"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoUltimoPontoRoteirizacao"_s, {u"Todos"_s, u"Retornando"_s, u"AteOrigem"_s, u"PontoMaisDistante"_s}});
    // Only two values, with Tracao as the start; a trailer has to be set as Reboque.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"TipoVeiculo"_s, {u"Tracao"_s, u"Reboque"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"UnidadeDeMedidaCTeAereo"_s, {u"Quilograma"_s, u"QuilogramaBruto"_s, u"Litros"_s, u"TI"_s, u"Unidades"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"UsoMaterial"_s, {u"Revenda"_s, u"ContinuacaoProcessamento"_s, u"Consumo"_s, u"Imobilizado"_s}});
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), u"Vazio"_s, {u"Todos"_s, u"Ida"_s, u"Volta"_s}});
    // The only entry in this namespace, whose last part is the singular Enumerador; written with
    // the plural of the entries above, it would be a different qualified name. Nenhum comes first,
    // so no issuing body is assumed.
    t.add(EnumDef{dc("Dominio.ObjetosDeValor.Enumerador"), u"OrgaoEmissorRG"_s, {u"Nenhum"_s, u"SSP"_s, u"CNH"_s, u"MMA"_s, u"DIC"_s, u"POF"_s, u"IFP"_s, u"POM"_s, u"IPF"_s, u"SES"_s, u"MAE"_s, u"MEX"_s, u"SJS"_s, u"SJ"_s, u"SPTC"_s, u"SECC"_s, u"SEJUSP"_s}});
}

} // namespace cargas
