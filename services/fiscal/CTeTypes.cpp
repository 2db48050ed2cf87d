/*
 * Fills a caller's soap::TypeTable with descriptors for enumerations, arrays, classes, response
 * envelopes and page records. The entries are tied together only by type names held as text, so
 * renaming one means changing each field, array, envelope or page record that cites it, and the
 * compiler will not notice a mismatch. A paged reply is followed by name from its envelope to a
 * page record, then to an array, then to the element class. Envelopes and page records are built
 * by the helpers of the cargas namespace, so both clients share those shapes. The function returns
 * nothing and holds no state of its own; its whole result is what it adds to the table.
 */
#include "services/cargo/Envelopes.h"
#include "services/cargo/Namespaces.h"
#include "services/fiscal/Fiscal_p.h"

namespace fiscal {

// The value types, enumerations and arrays that only the CT-e port carries,
// with its own response envelopes and page records.
void addCTeTypes(soap::TypeTable& t)
{
    // The namespaces are worked out once and shared by the descriptors below. This one and
    // embarcadorCTe both end in CTe but are different namespaces, so a descriptor moved from one
    // to the other becomes a different schema type.
    const QString webServiceCTe = dc("Dominio.ObjetosDeValor.WebService.CTe");
    const QString webServiceOcorrencia = dc("Dominio.ObjetosDeValor.WebService.Ocorrencia");
    const QString embarcadorCTe = dc("Dominio.ObjetosDeValor.Embarcador.CTe");
    const QString embarcadorEscrituracao = dc("Dominio.ObjetosDeValor.Embarcador.Escrituracao");
    // Two enumeration namespaces are in use: this one holds the first three enumerations below,
    // embarcadorEnumeradores the other seven.
    const QString dominioEnumeradores = dc("Dominio.Enumeradores");
    const QString embarcadorEnumeradores = dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    // The field SeguradoraAverbacao of DadosAverbacao takes its values from this enumeration, not
    // from the enumeration that shares the field's name.
    t.add(EnumDef{dominioEnumeradores, u"IntegradoraAverbacao"_s, {u"NaoDefinido"_s, u"ATM"_s, u"Quorum"_s, u"PortoSeguro"_s, u"ELT"_s, u"Senig"_s}});
    t.add(EnumDef{dominioEnumeradores, u"TipoCampoCCe"_s, {u"Texto"_s, u"Inteiro"_s, u"Decimal"_s, u"Selecao"_s, u"Data"_s}});
    t.add(EnumDef{dominioEnumeradores, u"StatusCCe"_s, {u"EmDigitacao"_s, u"Pendente"_s, u"Enviado"_s, u"Autorizado"_s, u"Rejeicao"_s}});
    // Close to IntegradoraAverbacao but not interchangeable with it: the third value differs and
    // the namespace is another. ApoliceSeguro uses this one.
    t.add(EnumDef{embarcadorEnumeradores, u"SeguradoraAverbacao"_s, {u"NaoDefinido"_s, u"ATM"_s, u"Bradesco"_s, u"PortoSeguro"_s, u"ELT"_s, u"Senig"_s}});
    t.add(EnumDef{embarcadorEnumeradores, u"SituacaoAverbacaoFechamento"_s, {u"Todas"_s, u"EmAberto"_s, u"EmFechamento"_s, u"Finalizada"_s}});
    t.add(EnumDef{embarcadorEnumeradores, u"ResponsavelSeguro"_s, {u"Transportador"_s, u"Embarcador"_s}});
    // Shared by CTeFatura and Faturas, so a value added or renamed here affects both the flat and
    // the listed form of an invoice.
    t.add(EnumDef{embarcadorEnumeradores, u"SituacaoFatura"_s, {u"EmAntamento"_s, u"Fechado"_s, u"Cancelado"_s, u"Liquidado"_s, u"EmFechamento"_s, u"EmCancelamento"_s, u"SemRegraAprovacao"_s, u"AguardandoAprovacao"_s, u"AprovacaoRejeitada"_s}});
    // Cited by the field StatusPagamento of Titulo; the field and the enumeration have different
    // names, so a search for one does not find the other.
    t.add(EnumDef{embarcadorEnumeradores, u"StatusTitulo"_s, {u"Todos"_s, u"EmAberto"_s, u"Atrazada"_s, u"Quitada"_s, u"Cancelado"_s, u"EmNegociacao"_s, u"Bloqueado"_s}});
    t.add(EnumDef{embarcadorEnumeradores, u"SituacaoDocumento"_s, {u"NaoLocalizado"_s, u"Aprovado"_s, u"Rejeitado"_s, u"Inconsistente"_s}});
    t.add(EnumDef{embarcadorEnumeradores, u"TipoDocumentoRetorno"_s, {u"Nenhum"_s, u"PDF"_s, u"XML"_s, u"Todos"_s}});
    // An array may be added before its element class, since elements are cited by name: CampoCCe
    // is described further down. Both CCe and CamposCCe use this array.
    t.add(ArrayDef{webServiceCTe, u"ArrayOfCampoCCe"_s, u"CampoCCe"_s});
    t.add(ArrayDef{webServiceCTe, u"ArrayOfCTeAverbacao"_s, u"CTeAverbacao"_s});
    // The element is cited by the name its class is registered under, CTeComplementarWebService,
    // and not by the shorter CTeComplementar that the class gives as its last argument.
    t.add(ArrayDef{webServiceCTe, u"ArrayOfCTeComplementar"_s, u"CTeComplementarWebService"_s});
    t.add(ArrayDef{webServiceCTe, u"ArrayOfCTeFatura"_s, u"CTeFatura"_s});
    t.add(ArrayDef{webServiceCTe, u"ArrayOfFaturas"_s, u"Faturas"_s});
    t.add(ArrayDef{webServiceCTe, u"ArrayOfSituacaoCTe"_s, u"SituacaoCTe"_s});
    t.add(ArrayDef{webServiceCTe, u"ArrayOfTitulo"_s, u"Titulo"_s});
    // The fourth argument gives this array a second name, ArrayOfPedido, matching the second name
    // Pedido of its element class. Fields in this table still cite it as ArrayOfPedidoOcorrencia.
    t.add(ArrayDef{webServiceOcorrencia, u"ArrayOfPedidoOcorrencia"_s, u"PedidoOcorrencia"_s, u"ArrayOfPedido"_s});
    t.add(ArrayDef{embarcadorCTe, u"ArrayOfDadosAverbacao"_s, u"DadosAverbacao"_s});
    t.add(ArrayDef{embarcadorCTe, u"ArrayOfTokenCte"_s, u"TokenCte"_s});
    // The usual pattern of the flags shows here: strings, dateTime values and arrays take F::on,
    // while int and enumeration fields take F::o. Some later fields depart from it, so copy the
    // flag of the field itself and not that of its type. For an array field the fourth value names
    // the items.
    t.add(ClassDef{webServiceCTe, u"CCe"_s,
                   {{u"CampoCCe"_s, u"ArrayOfCampoCCe"_s, F::on, u"CampoCCe"_s},
                    {u"ChaveCTe"_s, u"string"_s, F::on},
                    {u"CodigoErroSefaz"_s, u"int"_s, F::o},
                    {u"CodigoIntegrador"_s, u"int"_s, F::o},
                    {u"DataEmissao"_s, u"dateTime"_s, F::on},
                    {u"DataRetornoSefaz"_s, u"dateTime"_s, F::on},
                    {u"Log"_s, u"string"_s, F::on},
                    {u"MensagemRetornoSefaz"_s, u"string"_s, F::on},
                    {u"NumeroSequencialEvento"_s, u"int"_s, F::o},
                    {u"Protocolo"_s, u"string"_s, F::on},
                    {u"Status"_s, u"StatusCCe"_s, F::o}}});
    // Protocolo is an int here but a string in CCe and DadosAverbacao, so the type cannot be
    // carried over from a field of the same name.
    t.add(ClassDef{webServiceCTe, u"CTeAverbacao"_s,
                   {{u"Chave"_s, u"string"_s, F::on},
                    {u"Numero"_s, u"int"_s, F::o},
                    {u"NumeroControle"_s, u"string"_s, F::on},
                    {u"Protocolo"_s, u"int"_s, F::o},
                    {u"XMLAverbacaoDefinitiva"_s, u"string"_s, F::on},
                    {u"XMLAverbacaoProvisoria"_s, u"string"_s, F::on}}});
    // Registered under one name with CTeComplementar as a second one. The array cites the first
    // name, while the page record further down uses the second as its item name; changing either
    // means changing the matching place.
    t.add(ClassDef{webServiceCTe, u"CTeComplementarWebService"_s,
                   {{u"CTe"_s, u"CTeWebService"_s, F::on},
                    {u"Ocorrencia"_s, u"Ocorrencia"_s, F::on},
                    {u"ProtocoloCTeComplementado"_s, u"int"_s, F::o}},
                   u"CTeComplementar"_s});
    // One record carries both the document and a single invoice. DataEmissao and DataVencimento
    // are strings while DataEmissaoFatura is a dateTime, and SituacaoFatura takes F::on although
    // enumeration fields elsewhere in this table take F::o.
    t.add(ClassDef{webServiceCTe, u"CTeFatura"_s,
                   {{u"Banco"_s, u"string"_s, F::on},
                    {u"Chave"_s, u"string"_s, F::on},
                    {u"DataEmissao"_s, u"string"_s, F::on},
                    {u"DataEmissaoFatura"_s, u"dateTime"_s, F::on},
                    {u"DataEmissaoFaturaFormatado"_s, u"string"_s, F::on},
                    {u"DataEmissaoFormatado"_s, u"string"_s, F::on},
                    {u"DataVencimento"_s, u"string"_s, F::on},
                    {u"DataVencimentoFormatado"_s, u"string"_s, F::on},
                    {u"Desconto"_s, u"decimal"_s, F::o},
                    {u"Empresa"_s, u"Empresa"_s, F::on},
                    {u"Favorecido"_s, u"Pessoa"_s, F::on},
                    {u"Numero"_s, u"int"_s, F::o},
                    {u"NumeroBoleto"_s, u"string"_s, F::on},
                    {u"NumeroControle"_s, u"string"_s, F::on},
                    {u"NumeroFaturaAgrupado"_s, u"int"_s, F::o},
                    {u"NumeroFaturaIndividual"_s, u"int"_s, F::o},
                    {u"PDFBoleto"_s, u"string"_s, F::on},
                    {u"PDFCTe"_s, u"string"_s, F::on},
                    {u"PDFFatura"_s, u"string"_s, F::on},
                    {u"Protocolo"_s, u"int"_s, F::o},
                    {u"SituacaoFatura"_s, u"SituacaoFatura"_s, F::on},
                    {u"ValorAgrupado"_s, u"decimal"_s, F::o},
                    {u"ValorIndividual"_s, u"decimal"_s, F::o},
                    {u"ValorTotal"_s, u"decimal"_s, F::o},
                    {u"Viagem"_s, u"Viagem"_s, F::on}}});
    // Describes one changed field of a CCe. ValorAlterado is a string whatever TipoCampo says, so
    // the value's kind has to be read from TipoCampo and the digit counts beside it.
    t.add(ClassDef{webServiceCTe, u"CampoCCe"_s,
                   {{u"Descricao"_s, u"string"_s, F::on},
                    {u"GrupoCampo"_s, u"string"_s, F::on},
                    {u"IndicadorRepeticao"_s, u"boolean"_s, F::o},
                    {u"NomeCampo"_s, u"string"_s, F::on},
                    {u"NumeroItemAlterado"_s, u"int"_s, F::o},
                    {u"QuantidadeCaracteres"_s, u"int"_s, F::o},
                    {u"QuantidadeDecimais"_s, u"int"_s, F::o},
                    {u"QuantidadeInteiros"_s, u"int"_s, F::o},
                    {u"TipoCampo"_s, u"TipoCampoCCe"_s, F::o},
                    {u"ValorAlterado"_s, u"string"_s, F::on}}});
    // A wrapper whose only field has the same name, array type and item name as the one in CCe, so
    // a change to the list's shape has to be made in both.
    t.add(ClassDef{webServiceCTe, u"CamposCCe"_s,
                   {{u"CampoCCe"_s, u"ArrayOfCampoCCe"_s, F::on, u"CampoCCe"_s}}});
    // The items are named CTe although the array is ArrayOfCTeEmbarcador: the item name is given
    // by the field and does not follow from the array's name.
    t.add(ClassDef{webServiceCTe, u"DadosCTes"_s,
                   {{u"ListaCte"_s, u"ArrayOfCTeEmbarcador"_s, F::on, u"CTe"_s},
                    {u"ProtocoloDaCarga"_s, u"int"_s, F::o}}});
    t.add(ClassDef{webServiceCTe, u"DadosDoMercante"_s,
                   {{u"ChaveCte"_s, u"string"_s, F::on},
                    {u"NumeroCe"_s, u"string"_s, F::on},
                    {u"NumeroManifesto"_s, u"string"_s, F::on},
                    {u"NumeroManifestoTransbordo"_s, u"string"_s, F::on}}});
    // The six invoice fields that CTeFatura holds inline, grouped as a class of their own so that
    // FaturasCTe can list several. Despite the plural name, one instance is one invoice.
    t.add(ClassDef{webServiceCTe, u"Faturas"_s,
                   {{u"DataEmissaoFatura"_s, u"dateTime"_s, F::on},
                    {u"DataEmissaoFaturaFormatado"_s, u"string"_s, F::on},
                    {u"NumeroFaturaAgrupado"_s, u"int"_s, F::o},
                    {u"PDFFatura"_s, u"string"_s, F::on},
                    {u"SituacaoFatura"_s, u"SituacaoFatura"_s, F::on},
                    {u"ValorAgrupado"_s, u"decimal"_s, F::o}}});
    // CTeFatura with its invoice part turned into a list: of the 25 fields there, the six that
    // Faturas holds are dropped and the one list field Faturas is added, which gives the 20 here.
    // A field common to both records must be kept in step by hand.
    t.add(ClassDef{webServiceCTe, u"FaturasCTe"_s,
                   {{u"Banco"_s, u"string"_s, F::on},
                    {u"Chave"_s, u"string"_s, F::on},
                    {u"DataEmissao"_s, u"string"_s, F::on},
                    {u"DataEmissaoFormatado"_s, u"string"_s, F::on},
                    {u"DataVencimento"_s, u"string"_s, F::on},
                    {u"DataVencimentoFormatado"_s, u"string"_s, F::on},
                    {u"Desconto"_s, u"decimal"_s, F::o},
                    {u"Empresa"_s, u"Empresa"_s, F::on},
                    {u"Faturas"_s, u"ArrayOfFaturas"_s, F::on, u"Faturas"_s},
                    {u"Favorecido"_s, u"Pessoa"_s, F::on},
                    {u"Numero"_s, u"int"_s, F::o},
                    {u"NumeroBoleto"_s, u"string"_s, F::on},
                    {u"NumeroControle"_s, u"string"_s, F::on},
                    {u"NumeroFaturaIndividual"_s, u"int"_s, F::o},
                    {u"PDFBoleto"_s, u"string"_s, F::on},
                    {u"PDFCTe"_s, u"string"_s, F::on},
                    {u"Protocolo"_s, u"int"_s, F::o},
                    {u"ValorIndividual"_s, u"decimal"_s, F::o},
                    {u"ValorTotal"_s, u"decimal"_s, F::o},
                    {u"Viagem"_s, u"Viagem"_s, F::on}}});
    t.add(ClassDef{webServiceCTe, u"RequestAnulacaoGerencial"_s,
                   {{u"ChaveCte"_s, u"string"_s, F::on},
                    {u"Motivo"_s, u"string"_s, F::on},
                    {u"ProtocoloCarga"_s, u"int"_s, F::o}}});
    // Reaches the caller as a plain list, through ArrayOfSituacaoCTe in an envelope, without a
    // page record.
    t.add(ClassDef{webServiceCTe, u"SituacaoCTe"_s,
                   {{u"ChaveCTe"_s, u"string"_s, F::on},
                    {u"ProtocoloCTe"_s, u"int"_s, F::o},
                    {u"SituacaoDocumento"_s, u"SituacaoDocumento"_s, F::o}}});
    // CTe refers to CTeWebService, the same class that CTeComplementarWebService embeds, and not
    // to the CTeEmbarcador used by DadosAverbacao.
    t.add(ClassDef{webServiceCTe, u"Titulo"_s,
                   {{u"CTe"_s, u"CTeWebService"_s, F::on},
                    {u"DataPagamento"_s, u"string"_s, F::on},
                    {u"DataVencimento"_s, u"string"_s, F::on},
                    {u"StatusPagamento"_s, u"StatusTitulo"_s, F::o},
                    {u"ValorTitulo"_s, u"decimal"_s, F::o}}});
    // Pedidos shows the two names at work: the type is cited as ArrayOfPedidoOcorrencia, but each
    // item is named Pedido.
    t.add(ClassDef{webServiceOcorrencia, u"Ocorrencia"_s,
                   {{u"CPFResponsavel"_s, u"string"_s, F::on},
                    {u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"NomeResponsavel"_s, u"string"_s, F::on},
                    {u"NumeroCargaEmbarcador"_s, u"string"_s, F::on},
                    {u"NumeroOcorrencia"_s, u"int"_s, F::o},
                    {u"Pedidos"_s, u"ArrayOfPedidoOcorrencia"_s, F::on, u"Pedido"_s},
                    {u"Protocolo"_s, u"int"_s, F::o},
                    {u"ProtocoloCarga"_s, u"int"_s, F::o}}});
    // The first name keeps this short record, with just a number and a protocol, distinct in the
    // table, while the last argument gives it the name Pedido.
    t.add(ClassDef{webServiceOcorrencia, u"PedidoOcorrencia"_s,
                   {{u"NumeroEmbarcador"_s, u"string"_s, F::on},
                    {u"Protocolo"_s, u"int"_s, F::o}},
                   u"Pedido"_s});
    // The two ends of the validity period take F::o, while DataUltimoAlerta, also a dateTime,
    // takes F::on. Responsavel and SeguradoraAverbacao are enumerations, but Seguradora is a class
    // described below.
    t.add(ClassDef{embarcadorCTe, u"ApoliceSeguro"_s,
                   {{u"DataUltimoAlerta"_s, u"dateTime"_s, F::on},
                    {u"Empresa"_s, u"Empresa"_s, F::on},
                    {u"FimVigencia"_s, u"dateTime"_s, F::o},
                    {u"GrupoPessoa"_s, u"GrupoPessoa"_s, F::on},
                    {u"InicioVigencia"_s, u"dateTime"_s, F::o},
                    {u"NumeroApolice"_s, u"string"_s, F::on},
                    {u"NumeroAverbacao"_s, u"string"_s, F::on},
                    {u"Observacao"_s, u"string"_s, F::on},
                    {u"Pessoa"_s, u"Pessoa"_s, F::on},
                    {u"Responsavel"_s, u"ResponsavelSeguro"_s, F::o},
                    {u"Seguradora"_s, u"Seguradora"_s, F::on},
                    {u"SeguradoraAverbacao"_s, u"SeguradoraAverbacao"_s, F::o},
                    {u"ValorLimiteApolice"_s, u"decimal"_s, F::o}}});
    // Percentual takes F::on whereas the other decimals, Adicional, Desconto and IOF, take F::o.
    // The insurance policy is nested as ApoliceSeguro, so its SeguradoraAverbacao and the one here
    // sit in the same message with different enumerations.
    t.add(ClassDef{embarcadorCTe, u"DadosAverbacao"_s,
                   {{u"Adicional"_s, u"decimal"_s, F::o},
                    {u"ApoliceSeguroAverbacao"_s, u"ApoliceSeguro"_s, F::on},
                    {u"Averbacao"_s, u"string"_s, F::on},
                    {u"CTe"_s, u"CTeEmbarcador"_s, F::on},
                    {u"ChaveCTe"_s, u"string"_s, F::on},
                    {u"ChaveNFe"_s, u"string"_s, F::on},
                    {u"CodigoIntegracao"_s, u"int"_s, F::o},
                    {u"CodigoRetorno"_s, u"string"_s, F::on},
                    {u"DataRetorno"_s, u"dateTime"_s, F::on},
                    {u"Desconto"_s, u"decimal"_s, F::o},
                    {u"Forma"_s, u"FormaAverbacaoCTE"_s, F::o},
                    {u"IOF"_s, u"decimal"_s, F::o},
                    {u"MensagemRetorno"_s, u"string"_s, F::on},
                    {u"NumeroCarga"_s, u"string"_s, F::on},
                    {u"NumeroOS"_s, u"string"_s, F::on},
                    {u"NummeroBooking"_s, u"string"_s, F::on},
                    {u"Percentual"_s, u"decimal"_s, F::on},
                    {u"Protocolo"_s, u"string"_s, F::on},
                    {u"SeguradoraAverbacao"_s, u"IntegradoraAverbacao"_s, F::o},
                    {u"SituacaoFechamento"_s, u"SituacaoAverbacaoFechamento"_s, F::o},
                    {u"Status"_s, u"StatusAverbacaoCTe"_s, F::o},
                    {u"Tipo"_s, u"TipoAverbacaoCTe"_s, F::o},
                    {u"tentativasIntegracao"_s, u"int"_s, F::o}}});
    t.add(ClassDef{embarcadorCTe, u"Seguradora"_s,
                   {{u"ClienteSeguradora"_s, u"Pessoa"_s, F::on},
                    {u"Nome"_s, u"string"_s, F::on},
                    {u"Observacao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{embarcadorCTe, u"TokenCte"_s,
                   {{u"Token"_s, u"string"_s, F::on}}});
    // The only descriptor in the embarcadorEscrituracao namespace.
    t.add(ClassDef{embarcadorEscrituracao, u"RetornoIntegracaoPagamento"_s,
                   {{u"MensagemRetorno"_s, u"string"_s, F::on},
                    {u"ProcessadoSucesso"_s, u"boolean"_s, F::o},
                    {u"ProtolocoIntegracao"_s, u"int"_s, F::o}}});
    // Objeto is nillable except for a boolean, int or enumeration payload.
    t.add(cargas::envelopeType(u"RetornoOfArrayOfDadosAverbacao_S2VakUsz"_s, u"ArrayOfDadosAverbacao"_s, F::on, u"DadosAverbacao"_s));
    // An envelope whose payload is itself an array passes the item name as a fourth argument. The
    // envelopes below carry a class or a page record and leave it out.
    t.add(cargas::envelopeType(u"RetornoOfArrayOfSituacaoCTepIzbOyUQ"_s, u"ArrayOfSituacaoCTe"_s, F::on, u"SituacaoCTe"_s));
    // This envelope and the next begin with the same words and differ in their suffix and payload:
    // CTeEmbarcador here, CTeWebService there. Swapping them would describe a reply with the wrong
    // class.
    t.add(cargas::envelopeType(u"RetornoOfCTe_S2VakUsz"_s, u"CTeEmbarcador"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfCTepIzbOyUQ"_s, u"CTeWebService"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfDocumentosCTepIzbOyUQ"_s, u"DocumentosCTe"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfFaturasCTepIzbOyUQ"_s, u"FaturasCTe"_s, F::on));
    // The payload is a page record added further down, which works because it is cited by name.
    // The chain for this reply is PaginacaoOfCTeAverbacaopIzbOyUQ, then ArrayOfCTeAverbacao, then
    // CTeAverbacao.
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"_s, u"PaginacaoOfCTeAverbacaopIzbOyUQ"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"_s, u"PaginacaoOfCTeComplementarpIzbOyUQ"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"_s, u"PaginacaoOfCTeFaturapIzbOyUQ"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"_s, u"PaginacaoOfCTepIzbOyUQ"_s, F::on));
    t.add(cargas::envelopeType(u"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"_s, u"PaginacaoOfTitulopIzbOyUQ"_s, F::on));
    // A page record takes its own name, the array it carries and the name of the array's items.
    // Its first argument must equal, letter for letter, the payload name given to the matching
    // envelope above.
    t.add(cargas::pagingType(u"PaginacaoOfCTeAverbacaopIzbOyUQ"_s, u"ArrayOfCTeAverbacao"_s, u"CTeAverbacao"_s));
    // The item name is CTeComplementar, the second name of the element class, although the array
    // cites that class as CTeComplementarWebService.
    t.add(cargas::pagingType(u"PaginacaoOfCTeComplementarpIzbOyUQ"_s, u"ArrayOfCTeComplementar"_s, u"CTeComplementar"_s));
    t.add(cargas::pagingType(u"PaginacaoOfCTeFaturapIzbOyUQ"_s, u"ArrayOfCTeFatura"_s, u"CTeFatura"_s));
    // Items are named CTe while the array is ArrayOfCTeWebService, so the item name cannot be
    // derived by dropping ArrayOf from the array's name.
    t.add(cargas::pagingType(u"PaginacaoOfCTepIzbOyUQ"_s, u"ArrayOfCTeWebService"_s, u"CTe"_s));
    t.add(cargas::pagingType(u"PaginacaoOfTitulopIzbOyUQ"_s, u"ArrayOfTitulo"_s, u"Titulo"_s));
}

} // namespace fiscal
