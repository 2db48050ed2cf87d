/*
 * Adds the party, fleet, product, booking and order records to a SOAP type table, one call per
 * record. A definition consists of a namespace, a table name and the members in sequence, and in
 * five cases a second name at the end. A member gives its own name, its type's name, its flags
 * and, for an array, the name of the repeated element. Links between records are plain names, so a
 * record may mention one that is added further down, as Agrupador does with Veiculo. The table
 * passed in is the only thing changed.
 */
#include "services/cargo/Namespaces.h"
#include "services/cargo/WSCargas_p.h"

namespace cargas {

// Party details, the fleet records and the small records that orders, products and bookings share.
void addPartyFleetTypes(soap::TypeTable& t)
{
    // The constants pair up in ways that are easy to confuse: Embarcador.Carga and
    // WebService.Carga are different namespaces, and so are the two ending in Pedido. The same
    // short type name can exist in more than one of them, so the constant is part of a record's
    // identity.
    const QString embarcadorCarga = dc("Dominio.ObjetosDeValor.Embarcador.Carga");
    const QString embarcadorCargaMontagemCarga = dc("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga");
    const QString embarcadorDocumentos = dc("Dominio.ObjetosDeValor.Embarcador.Documentos");
    const QString embarcadorFinanceiro = dc("Dominio.ObjetosDeValor.Embarcador.Financeiro");
    const QString embarcadorFrota = dc("Dominio.ObjetosDeValor.Embarcador.Frota");
    const QString embarcadorNFe = dc("Dominio.ObjetosDeValor.Embarcador.NFe");
    const QString embarcadorPedido = dc("Dominio.ObjetosDeValor.Embarcador.Pedido");
    const QString embarcadorPessoas = dc("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString embarcadorProdutos = dc("Dominio.ObjetosDeValor.Embarcador.Produtos");
    const QString webService = dc("Dominio.ObjetosDeValor.WebService");
    const QString webServiceCarga = dc("Dominio.ObjetosDeValor.WebService.Carga");
    const QString webServiceCargaAgrupamento = dc("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento");
    const QString webServiceCargaResumo = dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo");
    // CargaCancelamento is a single path segment directly under WebService, not a child of
    // WebService.Carga as Resumo and Agrupamento are. addEnvelopeTypes uses the same path for the
    // cancellation request that contains these records.
    const QString webServiceCargaCancelamento = dc("Dominio.ObjetosDeValor.WebService.CargaCancelamento");
    const QString webServiceGestaoPatio = dc("Dominio.ObjetosDeValor.WebService.GestaoPatio");
    const QString webServicePedido = dc("Dominio.ObjetosDeValor.WebService.Pedido");
    const QString webServiceRest = dc("Dominio.ObjetosDeValor.WebService.Rest");
    const QString webServiceRestUnilever = dc("Dominio.ObjetosDeValor.WebService.Rest.Unilever");
    // Members stand in ordinal order, where capitals sort before small letters: CNPJs comes before
    // ClasseONU because N precedes l. Data-contract serialization orders members this way by
    // default, so a new one belongs at its sorted place and not at the end, unless the contract
    // says otherwise.
    t.add(ClassDef{embarcadorCarga, u"TipoCargaEmbarcador"_s,
                   {{u"CNPJsDoTipoCargaNoEmbarcador"_s, u"ArrayOfstring"_s, F::on, u"string"_s},
                    {u"ClasseONU"_s, u"string"_s, F::on},
                    {u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"CodigoPSNONU"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"ObservacaoONU"_s, u"string"_s, F::on},
                    {u"SequenciaONU"_s, u"string"_s, F::on}}});
    // The closing string is a second name. Other records refer to the type by its table name,
    // through ArrayOfBlocoCarregamentoMontagemCarga, while the element inside that array is called
    // BlocoCarregamento, as here.
    t.add(ClassDef{embarcadorCargaMontagemCarga, u"BlocoCarregamentoMontagemCarga"_s,
                   {{u"Bloco"_s, u"string"_s, F::on},
                    {u"Codigo"_s, u"int"_s, F::o}},
                   u"BlocoCarregamento"_s});
    // Protocolo is a long here, whereas the numeric protocol members of the other records are
    // ints, so a value read from this record may not fit theirs. The table name keeps it apart
    // from the plain Protocolos that RetornoOfProtocolosVQbIXuKl carries, since its second name is
    // also Protocolos.
    t.add(ClassDef{embarcadorDocumentos, u"ProtocolosDocumentos"_s,
                   {{u"Protocolo"_s, u"long"_s, F::o}},
                   u"Protocolos"_s});
    t.add(ClassDef{embarcadorFinanceiro, u"CentroResultado"_s,
                   {{u"Codigo"_s, u"int"_s, F::o},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    // Has the same three members as JustificativaCancelamento, but lives in the Financeiro
    // namespace. EnvioCancelamentoCarga has a member of each type. The code member is spelled
    // CodigoIntegradao, unlike the CodigoIntegracao of PlanoDeConta just below, and both spellings
    // are element names to be kept.
    t.add(ClassDef{embarcadorFinanceiro, u"Justificativa"_s,
                   {{u"Codigo"_s, u"int"_s, F::o},
                    {u"CodigoIntegradao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{embarcadorFinanceiro, u"PlanoDeConta"_s,
                   {{u"Codigo"_s, u"int"_s, F::o},
                    {u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Plano"_s, u"string"_s, F::on}}});
    // Marca and Modelo are plain strings in this record, although types with those names are added
    // right after it. DataAquisicao is a string too, so its format is not fixed by the type. The
    // two meter readings and the tank capacity are decimals. Renavan ends in n here, while the
    // similar member of Veiculo is Renavam.
    t.add(ClassDef{embarcadorFrota, u"Equipamento"_s,
                   {{u"AnoFabricacao"_s, u"int"_s, F::o},
                    {u"AnoModelo"_s, u"int"_s, F::o},
                    {u"Ativo"_s, u"boolean"_s, F::o},
                    {u"CapacidadeTanque"_s, u"decimal"_s, F::o},
                    {u"CentroResultado"_s, u"CentroResultado"_s, F::on},
                    {u"Chassi"_s, u"string"_s, F::on},
                    {u"Codigo"_s, u"int"_s, F::o},
                    {u"Cor"_s, u"string"_s, F::on},
                    {u"DataAquisicao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Hodometro"_s, u"decimal"_s, F::o},
                    {u"Horimetro"_s, u"decimal"_s, F::o},
                    {u"Marca"_s, u"string"_s, F::on},
                    {u"Modelo"_s, u"string"_s, F::on},
                    {u"Numero"_s, u"string"_s, F::on},
                    {u"Renavan"_s, u"string"_s, F::on},
                    {u"Segmento"_s, u"string"_s, F::on}}});
    // Reached from a vehicle through two steps, Veiculo to Modelo to Marca. TipoVeiculo has F::o
    // like the boolean beside it, so it has no nil form.
    t.add(ClassDef{embarcadorFrota, u"Marca"_s,
                   {{u"Ativo"_s, u"boolean"_s, F::o},
                    {u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"TipoVeiculo"_s, u"TipoVeiculo"_s, F::o}}});
    t.add(ClassDef{embarcadorFrota, u"Modelo"_s,
                   {{u"Ativo"_s, u"boolean"_s, F::o},
                    {u"CodigoFIPE"_s, u"string"_s, F::on},
                    {u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Marca"_s, u"Marca"_s, F::on},
                    {u"NumeroEixos"_s, u"int"_s, F::o},
                    {u"PossuiArla32"_s, u"boolean"_s, F::o}}});
    // Several types cannot be guessed from the member names: TipoTACVeiculo is a
    // TipoProprietarioVeiculo, and the third-party carrier is an Empresa while the two toll
    // voucher parties are Pessoa records. ValorValePedagio is a decimal without a nil form, so the
    // record cannot mark an unknown amount as nil.
    t.add(ClassDef{embarcadorFrota, u"Proprietario"_s,
                   {{u"CIOT"_s, u"string"_s, F::on},
                    {u"FornecedorValePedagio"_s, u"Pessoa"_s, F::on},
                    {u"NumeroCompraValePedagio"_s, u"string"_s, F::on},
                    {u"ResponsavelValePedagio"_s, u"Pessoa"_s, F::on},
                    {u"TipoTACVeiculo"_s, u"TipoProprietarioVeiculo"_s, F::o},
                    {u"TransportadorTerceiro"_s, u"Empresa"_s, F::on},
                    {u"ValorValePedagio"_s, u"decimal"_s, F::o}}});
    t.add(ClassDef{embarcadorFrota, u"SegmentoVeiculo"_s,
                   {{u"Codigo"_s, u"int"_s, F::o},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{embarcadorFrota, u"TecnologiaRastreador"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"CodigoInterno"_s, u"int"_s, F::o},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{embarcadorFrota, u"TipoComunicacaoRastreador"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    // Both dates are real dateTime values without the nillable flag, so an unknown date cannot be
    // sent as nil. Compare EnvioCancelamentoCTe, whose dates can be.
    t.add(ClassDef{embarcadorNFe, u"Lote"_s,
                   {{u"DataFabricacao"_s, u"dateTime"_s, F::o},
                    {u"DataValidade"_s, u"dateTime"_s, F::o},
                    {u"NumeroLote"_s, u"string"_s, F::on},
                    {u"QuantidadeLote"_s, u"decimal"_s, F::o}}});
    // A good case for the ordinal order: CFOPEntrada precedes CalcularPisCofins, because capital F
    // sorts before small a, and a case-insensitive sort would swap them. The three members
    // starting with Data are strings and can be nil, while the two ints and two booleans cannot.
    t.add(ClassDef{embarcadorNFe, u"NotaFiscalContabilizacao"_s,
                   {{u"CFOPEntrada"_s, u"string"_s, F::on},
                    {u"CalcularPisCofins"_s, u"boolean"_s, F::o},
                    {u"CodigoEmpresa"_s, u"int"_s, F::o},
                    {u"CodigoTransacaoRecebimento"_s, u"string"_s, F::on},
                    {u"CodigoUnicoNF"_s, u"string"_s, F::on},
                    {u"ContaTransacao"_s, u"string"_s, F::on},
                    {u"DataContabilizacao"_s, u"string"_s, F::on},
                    {u"DataOrdemVenda"_s, u"string"_s, F::on},
                    {u"DataRecebimentoFisico"_s, u"string"_s, F::on},
                    {u"Especie"_s, u"string"_s, F::on},
                    {u"EstruturaVenda"_s, u"string"_s, F::on},
                    {u"ItemFrete"_s, u"string"_s, F::on},
                    {u"NomeEmpresa"_s, u"string"_s, F::on},
                    {u"NumeroRecebimento"_s, u"int"_s, F::o},
                    {u"OrdemVenda"_s, u"string"_s, F::on},
                    {u"ReversaoRecebimento"_s, u"boolean"_s, F::o},
                    {u"TransacaoRecebimento"_s, u"string"_s, F::on},
                    {u"UC"_s, u"string"_s, F::on}}});
    // Especie is free text here and unrelated to the Especie record of the WebService.Carga
    // namespace. Quantidade counts in whole numbers, while both weights are decimals.
    t.add(ClassDef{embarcadorNFe, u"Volume"_s,
                   {{u"Especie"_s, u"string"_s, F::on},
                    {u"MarcaVolume"_s, u"string"_s, F::on},
                    {u"Numeracao"_s, u"string"_s, F::on},
                    {u"NumeroLacre"_s, u"string"_s, F::on},
                    {u"PesoBruto"_s, u"decimal"_s, F::o},
                    {u"PesoLiquido"_s, u"decimal"_s, F::o},
                    {u"Quantidade"_s, u"int"_s, F::o}}});
    // Ties an order's protocol number to its loading blocks. The array is named by the blocks'
    // table name and its elements by their second name, so the two strings differ on purpose.
    t.add(ClassDef{embarcadorPedido, u"BlocosPedidosCarregamento"_s,
                   {{u"BlocosCarregamento"_s, u"ArrayOfBlocoCarregamentoMontagemCarga"_s, F::on, u"BlocoCarregamento"_s},
                    {u"ProtocoloPedido"_s, u"int"_s, F::o}}});
    // CanalEntrega and CanalVenda have identical members but stay separate types, because the type
    // name is what a member refers to. A change to one does not carry over to the other.
    t.add(ClassDef{embarcadorPedido, u"CanalEntrega"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Filial"_s, u"Filial"_s, F::on}}});
    t.add(ClassDef{embarcadorPedido, u"CanalVenda"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Filial"_s, u"Filial"_s, F::on}}});
    // Credit and debit accounts are two members of the same PlanoDeConta type, so only the member
    // name tells which side an account is on.
    t.add(ClassDef{embarcadorPedido, u"FinalidadeProduto"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"PlanoContaCredito"_s, u"PlanoDeConta"_s, F::on},
                    {u"PlanoContaDebito"_s, u"PlanoDeConta"_s, F::on}}});
    t.add(ClassDef{embarcadorPedido, u"LinhaSeparacao"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Filial"_s, u"Filial"_s, F::on},
                    {u"NivelPrioridade"_s, u"int"_s, F::o},
                    {u"Roteiriza"_s, u"boolean"_s, F::o}}});
    t.add(ClassDef{embarcadorPedido, u"MarcaProduto"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{embarcadorPessoas, u"Banco"_s,
                   {{u"CodigoBanco"_s, u"string"_s, F::on},
                    {u"NomeBanco"_s, u"string"_s, F::on}}});
    // The validity period has no nil form for either end, as with the dates of Lote.
    t.add(ClassDef{embarcadorPessoas, u"Certificado"_s,
                   {{u"CertificadoAtivo"_s, u"boolean"_s, F::o},
                    {u"DataFim"_s, u"dateTime"_s, F::o},
                    {u"DataInicio"_s, u"dateTime"_s, F::o}}});
    // TiposOperacaoes is the element name as it stands, while its array type and item use the
    // regular TipoOperacao. Veiculo reaches this record through its GrupoPessoaSegmento member.
    t.add(ClassDef{embarcadorPessoas, u"GrupoPessoa"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"ModelosVeiculares"_s, u"ArrayOfModeloVeicular"_s, F::on, u"ModeloVeicular"_s},
                    {u"TiposOperacaoes"_s, u"ArrayOfTipoOperacao"_s, F::on, u"TipoOperacao"_s}}});
    t.add(ClassDef{embarcadorProdutos, u"EnderecoProduto"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Filial"_s, u"Filial"_s, F::on},
                    {u"NivelPrioridade"_s, u"int"_s, F::o}}});
    t.add(ClassDef{webService, u"InformacoesAdicionais"_s,
                   {{u"GlobalStatus"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webService, u"MesoRegiao"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webService, u"TipoDT"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    // Identified by an int Codigo, while the neighbouring records use a string CodigoIntegracao.
    // The difference matters when copying codes: the string 007 keeps its zeros, but as an int it
    // becomes 7.
    t.add(ClassDef{webService, u"TipoPercurso"_s,
                   {{u"Codigo"_s, u"int"_s, F::o},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webService, u"UnidadeNegocio"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    // The Booking records follow other rules than the rest of this function. Their flags are F::n
    // or 0 and never include o, so the usual F::on must not be copied into them.
    t.add(ClassDef{webServiceCarga, u"BookingContainer"_s,
                   {{u"ContainerDetails"_s, u"BookingContainerDetails"_s, F::n}}});
    // The sequence is not alphabetical: EmptyGate and TerminalName come before ContainerAtCY.
    // Sorting these members like those of the other records would change the element order. The
    // strings can be nil, while the three dateTime members have flags 0 and cannot.
    t.add(ClassDef{webServiceCarga, u"BookingContainerDetails"_s,
                   {{u"EmptyGate"_s, u"dateTime"_s, 0},
                    {u"TerminalName"_s, u"string"_s, F::n},
                    {u"ContainerAtCY"_s, u"dateTime"_s, 0},
                    {u"ContainerNumber"_s, u"string"_s, F::n},
                    {u"SealNumber"_s, u"string"_s, F::n},
                    {u"EmptyGateInDestination"_s, u"dateTime"_s, 0}}});
    // Groups three nested records, each of which can be nil as a whole. The single number in
    // BookingPortageCargoDetails has no nil form, so a missing package count can only be shown as
    // nil by leaving out its parent's content.
    t.add(ClassDef{webServiceCarga, u"BookingPortage"_s,
                   {{u"Freight"_s, u"BookingPortageFreight"_s, F::n},
                    {u"RoutingInformation"_s, u"BookingPortageRoutingInformation"_s, F::n},
                    {u"CargoDetails"_s, u"BookingPortageCargoDetails"_s, F::n}}});
    t.add(ClassDef{webServiceCarga, u"BookingPortageCargoDetails"_s,
                   {{u"TotalNumberOfPackages"_s, u"int"_s, 0}}});
    // The air and sea status records agree in their first four members, and the sea one adds
    // StatusRemarks at the end. UTCTimeDifference is a string held beside StatusDateTime, so the
    // offset has to be read separately from the time.
    t.add(ClassDef{webServiceCarga, u"BookingStatusAir"_s,
                   {{u"StatusCode"_s, u"string"_s, F::n},
                    {u"StatusDateTime"_s, u"dateTime"_s, 0},
                    {u"UTCTimeDifference"_s, u"string"_s, F::n},
                    {u"StatusLocation"_s, u"string"_s, F::n}}});
    // The name is spelled BookingStatusMaritme, and a reference to the type has to repeat that
    // spelling.
    t.add(ClassDef{webServiceCarga, u"BookingStatusMaritme"_s,
                   {{u"StatusCode"_s, u"string"_s, F::n},
                    {u"StatusDateTime"_s, u"dateTime"_s, 0},
                    {u"UTCTimeDifference"_s, u"string"_s, F::n},
                    {u"StatusLocation"_s, u"string"_s, F::n},
                    {u"StatusRemarks"_s, u"string"_s, F::n}}});
    // From here on the flags are F::on and F::o again. FecharCargaAutomaticamente is a boolean
    // with the nillable flag, which gives it three states: true, false and nil. Treating nil as
    // false would lose that distinction. Most booleans in this function have F::o and only two
    // states.
    t.add(ClassDef{webServiceCarga, u"CargaIntegracaoCompleta"_s,
                   {{u"DataCriacaoCarga"_s, u"string"_s, F::on},
                    {u"FecharCargaAutomaticamente"_s, u"boolean"_s, F::on},
                    {u"Filial"_s, u"Filial"_s, F::on},
                    {u"NumeroCarga"_s, u"string"_s, F::on},
                    {u"NumeroPreCarga"_s, u"string"_s, F::on},
                    {u"Pedidos"_s, u"ArrayOfPedido"_s, F::on, u"Pedido"_s}}});
    // Holds only string keys: branch code, load number and the shipper's order number. They can
    // each be nil, so a reader cannot count on having the complete set.
    t.add(ClassDef{webServiceCarga, u"CodigosIntegracao"_s,
                   {{u"CodigoIntegracaoFilial"_s, u"string"_s, F::on},
                    {u"NumeroCarga"_s, u"string"_s, F::on},
                    {u"NumeroPedidoEmbarcador"_s, u"string"_s, F::on}}});
    // Despachante, Especie, InLand and ViaTransporte share the same pair of members. Their Codigo
    // is a string, whereas CentroResultado and SegmentoVeiculo have an int under that name.
    t.add(ClassDef{webServiceCarga, u"Despachante"_s,
                   {{u"Codigo"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webServiceCarga, u"EmbarqueContainer"_s,
                   {{u"CodigoIntegracaoContainer"_s, u"string"_s, F::on},
                    {u"DataEmbarque"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webServiceCarga, u"Especie"_s,
                   {{u"Codigo"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webServiceCarga, u"InLand"_s,
                   {{u"Codigo"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    // DataDeadLCarga precedes DataDeadLine because the names first differ at C against i, and
    // capitals sort first. Both dates are strings.
    t.add(ClassDef{webServiceCarga, u"NavioViagem"_s,
                   {{u"Codigo"_s, u"string"_s, F::on},
                    {u"DataDeadLCarga"_s, u"string"_s, F::on},
                    {u"DataDeadLine"_s, u"string"_s, F::on},
                    {u"Nome"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webServiceCarga, u"PortoViagem"_s,
                   {{u"Codigo"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on},
                    {u"Pais"_s, u"string"_s, F::on},
                    {u"SiglaPais"_s, u"string"_s, F::on}}});
    t.add(ClassDef{webServiceCarga, u"ViaTransporte"_s,
                   {{u"Codigo"_s, u"string"_s, F::on},
                    {u"Descricao"_s, u"string"_s, F::on}}});
    // Pedidos and Roteirizacao are both arrays, although the second name is singular. Veiculo is
    // the full fleet record added at the end of this function, not the short VeiculoRest.
    t.add(ClassDef{webServiceCargaAgrupamento, u"Agrupador"_s,
                   {{u"CodigoAgrupador"_s, u"string"_s, F::on},
                    {u"DataPrevisaoInicioViagem"_s, u"string"_s, F::on},
                    {u"Pedidos"_s, u"ArrayOfPedidoAgrupamento"_s, F::on, u"PedidoAgrupamento"_s},
                    {u"Roteirizacao"_s, u"ArrayOfRoteirizacao"_s, F::on, u"Roteirizacao"_s},
                    {u"TipoViagem"_s, u"string"_s, F::on},
                    {u"Transportadora"_s, u"Empresa"_s, F::on},
                    {u"Veiculo"_s, u"Veiculo"_s, F::on}}});
    // CodigoMensagem and Status are strings here, while the response envelope has an int and a
    // boolean under the same names, so code written for one does not fit the other. PedidoResumo
    // uses this record for its CTe and its NFSe lists alike, which means ChaveCTe is also present
    // in the entries of the latter.
    t.add(ClassDef{webServiceCargaResumo, u"Documento"_s,
                   {{u"ChaveCTe"_s, u"string"_s, F::on},
                    {u"CodigoMensagem"_s, u"string"_s, F::on},
                    {u"Mensagem"_s, u"string"_s, F::on},
                    {u"Status"_s, u"string"_s, F::on}}});
    // The three dates are nillable dateTime values, so a step that has not happened can be told
    // from one with a date. Cancelado is a string and not a boolean, and Status is free text,
    // unlike the StatusAverbacaoCTe of the sibling record EnvioCancelamentoAverbacaoCTe.
    t.add(ClassDef{webServiceCargaCancelamento, u"EnvioCancelamentoCTe"_s,
                   {{u"Cancelado"_s, u"string"_s, F::on},
                    {u"ChaveCTe"_s, u"string"_s, F::on},
                    {u"DataAnulacao"_s, u"dateTime"_s, F::on},
                    {u"DataCancelamento"_s, u"dateTime"_s, F::on},
                    {u"DataRetornoSefaz"_s, u"dateTime"_s, F::on},
                    {u"MensagemRetornoSefaz"_s, u"string"_s, F::on},
                    {u"ObservacaoCancelamento"_s, u"string"_s, F::on},
                    {u"ProtocoloCancelamentoInutilizacao"_s, u"string"_s, F::on},
                    {u"Status"_s, u"string"_s, F::on}}});
    // Date and time of day arrive as two separate strings, and either can be nil without the
    // other.
    t.add(ClassDef{webServiceGestaoPatio, u"AtualizacaoStatusEtapa"_s,
                   {{u"Data"_s, u"string"_s, F::on},
                    {u"Hora"_s, u"string"_s, F::on},
                    {u"Status"_s, u"string"_s, F::on}}});
    // Destinatario, Recebedor and Remetente are three roles of the same Pessoa type, told apart by
    // member name alone. PesoBrutoTotal and ProtocoloIntegracaoPedido are the only members without
    // a nil form. DataPrevisaoEntrega and ETA are strings, so the type does not check their
    // format.
    t.add(ClassDef{webServicePedido, u"AlteracaoPedido"_s,
                   {{u"Companhia"_s, u"string"_s, F::on},
                    {u"DataPrevisaoEntrega"_s, u"string"_s, F::on},
                    {u"Destinatario"_s, u"Pessoa"_s, F::on},
                    {u"ETA"_s, u"string"_s, F::on},
                    {u"Navio"_s, u"string"_s, F::on},
                    {u"Ordem"_s, u"string"_s, F::on},
                    {u"PesoBrutoTotal"_s, u"decimal"_s, F::o},
                    {u"PortoChegada"_s, u"string"_s, F::on},
                    {u"PortoSaida"_s, u"string"_s, F::on},
                    {u"ProtocoloIntegracaoPedido"_s, u"int"_s, F::o},
                    {u"Recebedor"_s, u"Pessoa"_s, F::on},
                    {u"Remetente"_s, u"Pessoa"_s, F::on},
                    {u"Reserva"_s, u"string"_s, F::on},
                    {u"Resumo"_s, u"string"_s, F::on},
                    {u"Temperatura"_s, u"string"_s, F::on},
                    {u"TipoEmbarque"_s, u"string"_s, F::on},
                    {u"Vendedor"_s, u"string"_s, F::on}}});
    // Despite the plural name this is a single record. Situacao and UsoMaterial refer to named
    // types with F::o, so neither can be nil; the latter's member and type share one name.
    t.add(ClassDef{webServicePedido, u"Filiais"_s,
                   {{u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"NCM"_s, u"string"_s, F::on},
                    {u"Situacao"_s, u"SituacaoFilial"_s, F::o},
                    {u"UsoMaterial"_s, u"UsoMaterial"_s, F::o}}});
    // Nivel is a string like the other members, so comparing levels as text would put 10 before 2.
    t.add(ClassDef{webServicePedido, u"Organizacao"_s,
                   {{u"Canal"_s, u"string"_s, F::on},
                    {u"CodigoIntegracao"_s, u"string"_s, F::on},
                    {u"DescricaoHierarquia"_s, u"string"_s, F::on},
                    {u"Hierarquia"_s, u"string"_s, F::on},
                    {u"Nivel"_s, u"string"_s, F::on},
                    {u"Setor"_s, u"string"_s, F::on}}});
    // Mixes short and full records. Motoristas and Veiculo use the Rest variants, and Filial is a
    // FilialObjetosDeValor instead of the Filial used by CanalEntrega or LinhaSeparacao. Empresa,
    // TipoOperacao and TipoCargaEmbarcador are shared with other records. Pedido is an array
    // despite its singular name, and the element inside it is called Pedido as well.
    t.add(ClassDef{webServiceRest, u"DocumentoTransporte"_s,
                   {{u"DataCriacaoCarga"_s, u"string"_s, F::on},
                    {u"DataInicioCarregamento"_s, u"string"_s, F::on},
                    {u"DataTerminoCarregamento"_s, u"string"_s, F::on},
                    {u"DocumentoGlobalizado"_s, u"boolean"_s, F::o},
                    {u"ExternalID1"_s, u"string"_s, F::on},
                    {u"ExternalID2"_s, u"string"_s, F::on},
                    {u"Filial"_s, u"FilialObjetosDeValor"_s, F::on},
                    {u"InformacoesAdicionais"_s, u"InformacoesAdicionais"_s, F::on},
                    {u"Lacres"_s, u"ArrayOfstring"_s, F::on, u"string"_s},
                    {u"Motoristas"_s, u"ArrayOfMotoristaRest"_s, F::on, u"Motorista"_s},
                    {u"NumeroCarga"_s, u"string"_s, F::on},
                    {u"Pedido"_s, u"ArrayOfPedidoUnilever"_s, F::on, u"Pedido"_s},
                    {u"TipoCargaEmbarcador"_s, u"TipoCargaEmbarcador"_s, F::on},
                    {u"TipoDT"_s, u"TipoDT"_s, F::on},
                    {u"TipoOperacao"_s, u"TipoOperacao"_s, F::on},
                    {u"TransportadoraEmitente"_s, u"Empresa"_s, F::on},
                    {u"UnidadeNegocio"_s, u"UnidadeNegocio"_s, F::on},
                    {u"Veiculo"_s, u"VeiculoRest"_s, F::on}}});
    // The table name carries the suffix Rest, while the second name and the array element in
    // DocumentoTransporte are plain Motorista. ArrayOfMotorista, used by Veiculo, is a different
    // array.
    t.add(ClassDef{webServiceRest, u"MotoristaRest"_s,
                   {{u"CPF"_s, u"string"_s, F::on},
                    {u"Nome"_s, u"string"_s, F::on}},
                   u"Motorista"_s});
    // Refers to itself: Reboques is an array of the same record, so a tractor with two trailers is
    // one VeiculoRest holding two more. Code that walks these records has to handle nesting and a
    // nil array. The second name, Veiculo, equals the table name of the fleet record below, which
    // is why the table name must differ.
    t.add(ClassDef{webServiceRest, u"VeiculoRest"_s,
                   {{u"Placa"_s, u"string"_s, F::on},
                    {u"Reboques"_s, u"ArrayOfVeiculoRest"_s, F::on, u"Veiculo"_s}},
                   u"Veiculo"_s});
    // ProtocoloPedido is a string here but an int in BlocosPedidosCarregamento, so comparing the
    // two needs a conversion that can fail.
    t.add(ClassDef{webServiceRestUnilever, u"PedidoUnilever"_s,
                   {{u"ProtocoloPedido"_s, u"string"_s, F::on},
                    {u"Stage"_s, u"ArrayOfStage"_s, F::on, u"Stage"_s},
                    {u"TipoPercurso"_s, u"TipoPercurso"_s, F::on}},
                   u"Pedido"_s});
    // The full vehicle record, and like VeiculoRest it contains itself through Reboques. Sizes and
    // weights are ints, except for the tank capacity and the container value, which are decimals.
    // Dates are strings. PossuiTagValePedagio and TipoTagValePedagio have the nillable flag,
    // unlike PossuiRastreador and the other Tipo members with F::o, so copying flags from a
    // neighbour would be wrong.
    t.add(ClassDef{embarcadorFrota, u"Veiculo"_s,
                   {{u"Anexos"_s, u"ArrayOfAnexo"_s, F::on, u"Anexo"_s},
                    {u"AnoFabricacao"_s, u"int"_s, F::o},
                    {u"AnoModelo"_s, u"int"_s, F::o},
                    {u"Ativo"_s, u"boolean"_s, F::o},
                    {u"CapacidadeKG"_s, u"int"_s, F::o},
                    {u"CapacidadeM3"_s, u"int"_s, F::o},
                    {u"CapacidadeMaximaTanque"_s, u"decimal"_s, F::o},
                    {u"CentroResultado"_s, u"CentroResultado"_s, F::on},
                    {u"Codigo"_s, u"int"_s, F::o},
                    {u"Cor"_s, u"string"_s, F::on},
                    {u"DataAquisicao"_s, u"string"_s, F::on},
                    {u"DataRetiradaCtrn"_s, u"string"_s, F::on},
                    {u"DataSuspensaoFim"_s, u"string"_s, F::on},
                    {u"DataSuspensaoInicio"_s, u"string"_s, F::on},
                    {u"DataValidadeGR"_s, u"string"_s, F::on},
                    {u"DescricaoMarcaVeiculo"_s, u"string"_s, F::on},
                    {u"DescricaoModeloVeiculo"_s, u"string"_s, F::on},
                    {u"Equipamentos"_s, u"ArrayOfEquipamento"_s, F::on, u"Equipamento"_s},
                    {u"GrupoPessoaSegmento"_s, u"GrupoPessoa"_s, F::on},
                    {u"KilometragemAtual"_s, u"int"_s, F::o},
                    {u"MaxGross"_s, u"int"_s, F::o},
                    {u"Modelo"_s, u"Modelo"_s, F::on},
                    {u"ModeloVeicular"_s, u"ModeloVeicular"_s, F::on},
                    {u"MotivoBloqueio"_s, u"string"_s, F::on},
                    {u"Motoristas"_s, u"ArrayOfMotorista"_s, F::on, u"Motorista"_s},
                    {u"NumeroCartaoValePedagio"_s, u"string"_s, F::on},
                    {u"NumeroChassi"_s, u"string"_s, F::on},
                    {u"NumeroContainer"_s, u"string"_s, F::on},
                    {u"NumeroEquipamentoRastreador"_s, u"string"_s, F::on},
                    {u"NumeroFrota"_s, u"string"_s, F::on},
                    {u"NumeroMotor"_s, u"string"_s, F::on},
                    {u"OrdemReboque"_s, u"int"_s, F::o},
                    {u"Placa"_s, u"string"_s, F::on},
                    {u"PossuiRastreador"_s, u"boolean"_s, F::o},
                    {u"PossuiTagValePedagio"_s, u"boolean"_s, F::on},
                    {u"Proprietario"_s, u"Proprietario"_s, F::on},
                    {u"RNTC"_s, u"string"_s, F::on},
                    {u"Reboques"_s, u"ArrayOfVeiculo"_s, F::on, u"Veiculo"_s},
                    {u"Renavam"_s, u"string"_s, F::on},
                    {u"SegmentoVeiculo"_s, u"SegmentoVeiculo"_s, F::on},
                    {u"Tara"_s, u"int"_s, F::o},
                    {u"TaraContainer"_s, u"int"_s, F::o},
                    {u"TecnologiaRastreador"_s, u"TecnologiaRastreador"_s, F::on},
                    {u"TipoCarroceria"_s, u"TipoCarroceria"_s, F::o},
                    {u"TipoComunicacaoRastreador"_s, u"TipoComunicacaoRastreador"_s, F::on},
                    {u"TipoPropriedadeVeiculo"_s, u"TipoPropriedadeVeiculo"_s, F::o},
                    {u"TipoRodado"_s, u"TipoRodado"_s, F::o},
                    {u"TipoTagValePedagio"_s, u"ModoCompraValePedagioTarget"_s, F::on},
                    {u"TipoVeiculo"_s, u"TipoVeiculo"_s, F::o},
                    {u"Transportador"_s, u"Empresa"_s, F::on},
                    {u"UF"_s, u"string"_s, F::on},
                    {u"ValorContainerAverbacao"_s, u"decimal"_s, F::o},
                    {u"XCampo"_s, u"string"_s, F::on},
                    {u"XTexto"_s, u"string"_s, F::on}}});
}

} // namespace cargas
