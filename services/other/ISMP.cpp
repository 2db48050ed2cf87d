/*
 * Describes the ISMP SOAP port to the run time: its operations, and the arrays and records that
 * their requests and replies are made of. registerISMP registers the port with the list from
 * ismpOperations, then creates a type table and lets addTypes fill it. Operations, arrays and
 * members refer to types by bare name, so a name has to be spelled alike in the operation list, in
 * the definition and in each member that uses it. The finished Registration owns the type table
 * and passes to the caller.
 */
#include "services/cargo/Namespaces.h"
#include "services/other/OtherServices_p.h"

namespace other {

using cargas::dc;

namespace {

// The operations of ISMP in slot order; the access token comes first and
// travels without a registration.
std::vector<soap::OperationDef> ismpOperations()
{
    // Each entry holds the operation name, its parameters and its result type. A record parameter
    // adds the namespace its type is registered under and F::n; an array parameter also names its
    // item type, as listPontoSMP does with SMPPontoModeloIntegracao. The namespaces differ between
    // entries: SMPModeloIntegracao sits in the Modelo namespace, while CancelaSMPModeloIntegracao
    // sits in Modelo.Chamada. InserePreSMP alone ends with a result namespace of its own, because
    // RetornoInserePreSMP is registered apart from the other results, which rely on the namespace
    // set on the port. Inserting an entry in the middle shifts the slots of those after it.
    return {
        {u"InsereSMP"_s, {{u"token"_s, u"int"_s}, {u"smp"_s, u"SMPModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo"), F::n}}, u"RetornoInsereSMP"_s},
        {u"BuscaSMP"_s, {{u"token"_s, u"int"_s}, {u"buscaSMPModeloIntegracao"_s, u"BuscaSMPModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo.Chamada"), F::n}}, u"RetornoBuscaSMP"_s},
        {u"BuscaListaSMP"_s, {{u"token"_s, u"int"_s}}, u"RetornoBuscaListaSMP"_s},
        {u"CancelaSMP"_s, {{u"token"_s, u"int"_s}, {u"cancelaSMPModeloIntegracao"_s, u"CancelaSMPModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo.Chamada"), F::n}}, u"RetornoCancelaSMP"_s},
        {u"InserePontoSMP"_s, {{u"token"_s, u"int"_s}, {u"listPontoSMP"_s, u"ArrayOfSMPPontoModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo"), F::n, u"SMPPontoModeloIntegracao"_s}, {u"idSMP"_s, u"long"_s}}, u"RetornoInserePontoSMP"_s},
        {u"FinalizaSMP"_s, {{u"token"_s, u"int"_s}, {u"finalizaSMPModeloIntegracao"_s, u"FinalizaSMPModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo.Chamada"), F::n}}, u"RetornoFinalizaSMP"_s},
        {u"BuscaTiposCarga"_s, {{u"token"_s, u"int"_s}, {u"buscaTiposCargaModeloIntegracao"_s, u"BuscaTiposCargaModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo.Chamada"), F::n}}, u"RetornoBuscaTiposCarga"_s},
        {u"BuscaTipoCarga"_s, {{u"token"_s, u"int"_s}, {u"buscaTipoCargaModeloIntegracao"_s, u"BuscaTipoCargaModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo.Chamada"), F::n}}, u"RetornoBuscaTipoCarga"_s},
        {u"BuscaSMPPlanoViagem"_s, {{u"token"_s, u"int"_s}, {u"buscaSMPPlanoViagem"_s, u"BuscaSMPPlanoViagemModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo.Chamada"), F::n}}, u"RetornoBuscaSMPPlanoViagem"_s},
        {u"AtualizaPreSMPCarregamento"_s, {{u"token"_s, u"int"_s}, {u"preSMPModeloIntegracao"_s, u"PreSMPCarregamentoModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo"), F::n}}, u"RetornoAtualizaPreSMPCarregamento"_s},
        {u"ReprogramaSMP"_s, {{u"token"_s, u"int"_s}, {u"reprogramacaoModeloIntegracao"_s, u"ReprogramaSMPModeloIntegracao"_s, dc("ApisulLog.Integracao.Modelo"), F::n}}, u"RetornoReprogramaSMP"_s},
        {u"InserePreSMP"_s, {{u"token"_s, u"int"_s}, {u"preSMP"_s, u"PreSMPModeloIntegracao"_s, dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), F::n}}, u"RetornoInserePreSMP"_s, dc("ApisulLog.Negocio.Integracao.Modelo.Retorno")},
    };
}

// Arrays first; then each namespace's records, every base before the types that extend it.
void addTypes(soap::TypeTable& t)
{
    // An array definition gives its namespace, its own name and its item type's name. The items
    // are named here before their classes are added further down, which works as the reference is
    // only text. A misspelled item name would therefore compile without complaint.
    t.add(ArrayDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"ArrayOfPreSMPPontoModeloIntegracao"_s, u"PreSMPPontoModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"ArrayOfPreSMPVeiculoModeloIntegracao"_s, u"PreSMPVeiculoModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"ArrayOfPreSMPRastreadorModeloIntegracao"_s, u"PreSMPRastreadorModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"ArrayOfPreSMPMotoristaModeloIntegracao"_s, u"PreSMPMotoristaModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"ArrayOfPreSMPPontoCargaModeloIntegracao"_s, u"PreSMPPontoCargaModeloIntegracao"_s});
    // From here to ArrayOfCoordenada the arrays belong to the Modelo namespace. Their names lack
    // the Pre prefix of the group above, and that prefix is what keeps the two families apart
    // wherever a member gives only a bare type name.
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfSMPPlanoViagemModeloIntegracao"_s, u"SMPPlanoViagemModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfSMPPlanoViagemPontoInteresseModeloIntegracao"_s, u"SMPPlanoViagemPontoInteresseModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfSMPResumidaModeloIntegracao"_s, u"SMPResumidaModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfTipoCargaModeloIntegracao"_s, u"TipoCargaModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfSMPPontoReprogramacaoModeloIntegracao"_s, u"SMPPontoReprogramacaoModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfMotoristaModeloIntegracao"_s, u"MotoristaModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfSMPPontoModeloIntegracao"_s, u"SMPPontoModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfVeiculoModeloIntegracao"_s, u"VeiculoModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfRastreadorModeloIntegracao"_s, u"RastreadorModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfSMPPontoCargaModeloIntegracao"_s, u"SMPPontoCargaModeloIntegracao"_s});
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfSMPPontoDocumentoSMPModeloIntegracao"_s, u"SMPPontoDocumentoSMPModeloIntegracao"_s});
    // Used by the points of both families: PreSMPPontoModeloIntegracao refers to this array
    // although it is itself registered under another namespace.
    t.add(ArrayDef{dc("ApisulLog.Integracao.Modelo"), u"ArrayOfCoordenada"_s, u"Coordenada"_s});
    t.add(ArrayDef{dc("ApisulLog.Modelo.Filtro.SMPPlanoViagem"), u"ArrayOfFiltroBuscaSMPPlanoViagem"_s, u"FiltroBuscaSMPPlanoViagem"_s});
    // Serves the error, warning and success lists of the replies alike, so a change to its item
    // type reaches every result record.
    t.add(ArrayDef{dc("ApisulLog.Modelo.Retorno"), u"ArrayOfRetornoMensagem"_s, u"RetornoMensagem"_s});
    // Has no members and exists to be named as a base. It has to come first, as the records that
    // extend it start a few lines below.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"BaseModeloIntegracao"_s,
         {}});
    // Ends after its members, with no base name. Records that extend another one give the base as
    // the last value, after an empty pair of braces.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"Coordenada"_s,
         {{u"Latitude"_s, u"double"_s, F::o},
          {u"Longitude"_s, u"double"_s, F::o}}});
    // F::o marks a member that may be left out, F::on one that may also be sent as nil. Texts and
    // arrays carry F::on throughout these records, whereas numbers, dates and booleans vary:
    // IdMotorista can be absent but not nil, while IdPais can be either. Members stand in ordinal
    // name order, capitals before small letters, and a new one belongs in its sorted place.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"MotoristaModeloIntegracao"_s,
         {{u"Ativo"_s, u"boolean"_s, F::o},
          {u"DataInclusao"_s, u"dateTime"_s, F::on},
          {u"IdMotorista"_s, u"int"_s, F::o},
          {u"IdPais"_s, u"int"_s, F::on},
          {u"IdTipoDocumento"_s, u"short"_s, F::o},
          {u"IdTipoMotorista"_s, u"short"_s, F::o},
          {u"Nome"_s, u"string"_s, F::on},
          {u"NumeroDocumento"_s, u"string"_s, F::on},
          {u"Sobrenome"_s, u"string"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // The request of AtualizaPreSMPCarregamento. Despite the PreSMP in its name it lives in the
    // Modelo namespace and uses that family's points and vehicles, not the PreSMP ones. AnoSMP and
    // NumeroSMP are members here, which PreSMPModeloIntegracao does not have.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"PreSMPCarregamentoModeloIntegracao"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"CNPJEmbarcador"_s, u"string"_s, F::on},
          {u"CNPJTransportadora"_s, u"string"_s, F::on},
          {u"DataInicioCarregamento"_s, u"dateTime"_s, F::o},
          {u"DocumentoControle"_s, u"string"_s, F::on},
          {u"IdTipoOperacao"_s, u"short"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o},
          {u"Pontos"_s, u"ArrayOfSMPPontoModeloIntegracao"_s, F::on, u"SMPPontoModeloIntegracao"_s},
          {u"Veiculos"_s, u"ArrayOfVeiculoModeloIntegracao"_s, F::on, u"VeiculoModeloIntegracao"_s}}, {}, u"BaseModeloIntegracao"_s});
    // Reached in two ways: from the Rastreadores list of SMPModeloIntegracao and from the list
    // inside each VeiculoModeloIntegracao.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"RastreadorModeloIntegracao"_s,
         {{u"EmitenteCNPJ"_s, u"string"_s, F::on},
          {u"EquipamentoMovel"_s, u"boolean"_s, F::o},
          {u"IdFabricante"_s, u"int"_s, F::o},
          {u"IdRastreador"_s, u"int"_s, F::o},
          {u"IdTipoComunicacao"_s, u"unsignedByte"_s, F::o},
          {u"Numero"_s, u"string"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // Its points are SMPPontoReprogramacaoModeloIntegracao, not the plain point type, so that each
    // one can carry a StatusPonto.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"ReprogramaSMPModeloIntegracao"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"NomeRota"_s, u"string"_s, F::on},
          {u"NumeroSMP"_s, u"int"_s, F::o},
          {u"Pontos"_s, u"ArrayOfSMPPontoReprogramacaoModeloIntegracao"_s, F::on, u"SMPPontoReprogramacaoModeloIntegracao"_s}}, {}, u"BaseModeloIntegracao"_s});
    // Travels in both directions: InsereSMP takes it as the smp parameter, and RetornoBuscaSMP
    // returns it in its SMP member. A change made for one direction therefore changes the other as
    // well.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPModeloIntegracao"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"CNPJEmbarcador"_s, u"string"_s, F::on},
          {u"CNPJTransportadora"_s, u"string"_s, F::on},
          {u"DataInicioViagem"_s, u"dateTime"_s, F::o},
          {u"DocumentoControle"_s, u"string"_s, F::on},
          {u"IdEmitenteEmbarcador"_s, u"int"_s, F::o},
          {u"IdEmitenteTransportadora"_s, u"int"_s, F::o},
          {u"IdRota"_s, u"int"_s, F::on},
          {u"IdSMP"_s, u"long"_s, F::o},
          {u"IdTipoOperacao"_s, u"short"_s, F::o},
          {u"Manifesto"_s, u"string"_s, F::on},
          {u"Motoristas"_s, u"ArrayOfMotoristaModeloIntegracao"_s, F::on, u"MotoristaModeloIntegracao"_s},
          {u"NomeRota"_s, u"string"_s, F::on},
          {u"NomeSolicitante"_s, u"string"_s, F::on},
          {u"NumeroSMP"_s, u"int"_s, F::o},
          {u"Observacao"_s, u"string"_s, F::on},
          {u"Pontos"_s, u"ArrayOfSMPPontoModeloIntegracao"_s, F::on, u"SMPPontoModeloIntegracao"_s},
          {u"Rastreadores"_s, u"ArrayOfRastreadorModeloIntegracao"_s, F::on, u"RastreadorModeloIntegracao"_s},
          {u"Status"_s, u"string"_s, F::on},
          {u"Veiculos"_s, u"ArrayOfVeiculoModeloIntegracao"_s, F::on, u"VeiculoModeloIntegracao"_s}}, {}, u"BaseModeloIntegracao"_s});
    // Stands without a base, yet shares drivers, points and vehicles with SMPModeloIntegracao. It
    // has no Rastreadores list of its own; trackers appear only inside its vehicles. Origin,
    // destination and operation type are texts here, where SMPModeloIntegracao has the number
    // IdTipoOperacao.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPPlanoViagemModeloIntegracao"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"DescricaoRota"_s, u"string"_s, F::on},
          {u"DocumentoControle"_s, u"string"_s, F::on},
          {u"Embarcador"_s, u"string"_s, F::on},
          {u"LocalizacaoDestino"_s, u"string"_s, F::on},
          {u"LocalizacaoOrigem"_s, u"string"_s, F::on},
          {u"Motoristas"_s, u"ArrayOfMotoristaModeloIntegracao"_s, F::on, u"MotoristaModeloIntegracao"_s},
          {u"NumeroSMP"_s, u"int"_s, F::o},
          {u"ObservacaoSMP"_s, u"string"_s, F::on},
          {u"OrientacoesGerais"_s, u"string"_s, F::on},
          {u"Pontos"_s, u"ArrayOfSMPPontoModeloIntegracao"_s, F::on, u"SMPPontoModeloIntegracao"_s},
          {u"PontosInteresse"_s, u"ArrayOfSMPPlanoViagemPontoInteresseModeloIntegracao"_s, F::on, u"SMPPlanoViagemPontoInteresseModeloIntegracao"_s},
          {u"PrevisaoChegada"_s, u"dateTime"_s, F::o},
          {u"PrevisaoInicio"_s, u"dateTime"_s, F::o},
          {u"TipoOperacao"_s, u"string"_s, F::on},
          {u"Transportador"_s, u"string"_s, F::on},
          {u"Veiculos"_s, u"ArrayOfVeiculoModeloIntegracao"_s, F::on, u"VeiculoModeloIntegracao"_s}}});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPPlanoViagemPontoInteresseModeloIntegracao"_s,
         {{u"Cidade"_s, u"string"_s, F::on},
          {u"Endereco"_s, u"string"_s, F::on},
          {u"Identificador"_s, u"string"_s, F::on},
          {u"Tipo"_s, u"string"_s, F::on},
          {u"UF"_s, u"string"_s, F::on}}});
    // Holds project and cargo type twice, as a number and as a text: IdProjeto beside Projeto, and
    // IdTipoCarga beside TipoCarga. The numbers can be omitted but not sent as nil; the texts can
    // be either.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPPontoCargaModeloIntegracao"_s,
         {{u"CNPJRemetente"_s, u"string"_s, F::on},
          {u"IdEmitente"_s, u"int"_s, F::o},
          {u"IdProjeto"_s, u"int"_s, F::o},
          {u"IdSMPPonto"_s, u"long"_s, F::o},
          {u"IdTipoCarga"_s, u"int"_s, F::o},
          {u"Projeto"_s, u"string"_s, F::on},
          {u"TipoCarga"_s, u"string"_s, F::on},
          {u"ValorCarga"_s, u"decimal"_s, F::o}}, {}, u"BaseModeloIntegracao"_s});
    // Refers to itself: ListDocumentoSMP is an array of this same record, so documents can nest.
    // The definition sets no limit on the depth, and code that walks the list has to recurse and
    // stop where the member is absent, nil or empty.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPPontoDocumentoSMPModeloIntegracao"_s,
         {{u"Documento"_s, u"string"_s, F::on},
          {u"IdTipoDocumentoSMP"_s, u"unsignedByte"_s, F::o},
          {u"ListDocumentoSMP"_s, u"ArrayOfSMPPontoDocumentoSMPModeloIntegracao"_s, F::on, u"SMPPontoDocumentoSMPModeloIntegracao"_s},
          {u"Valor"_s, u"decimal"_s, F::o}}, {}, u"BaseModeloIntegracao"_s});
    // The most shared record of the port. It is the item type of listPontoSMP in InserePontoSMP,
    // appears in the Pontos lists of several records and is the base of
    // SMPPontoReprogramacaoModeloIntegracao, so a member added here shows up in all of them. CNPJ
    // and CEP come before Cargas because of the ordinal order.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPPontoModeloIntegracao"_s,
         {{u"Apelido"_s, u"string"_s, F::on},
          {u"ApelidoRota"_s, u"string"_s, F::on},
          {u"CEP"_s, u"string"_s, F::on},
          {u"CNPJ"_s, u"string"_s, F::on},
          {u"Cargas"_s, u"ArrayOfSMPPontoCargaModeloIntegracao"_s, F::on, u"SMPPontoCargaModeloIntegracao"_s},
          {u"Cidade"_s, u"string"_s, F::on},
          {u"CodigoIBGECidade"_s, u"int"_s, F::on},
          {u"Coordenadas"_s, u"ArrayOfCoordenada"_s, F::on, u"Coordenada"_s},
          {u"Documentos"_s, u"ArrayOfSMPPontoDocumentoSMPModeloIntegracao"_s, F::on, u"SMPPontoDocumentoSMPModeloIntegracao"_s},
          {u"Endereco"_s, u"string"_s, F::on},
          {u"Estado"_s, u"string"_s, F::on},
          {u"IdPontoGeografico"_s, u"int"_s, F::on},
          {u"IdSMPPonto"_s, u"long"_s, F::o},
          {u"IdTipoPontoSMP"_s, u"unsignedByte"_s, F::o},
          {u"Identificador"_s, u"string"_s, F::on},
          {u"JanelaFinal"_s, u"dateTime"_s, F::on},
          {u"JanelaInicial"_s, u"dateTime"_s, F::on},
          {u"NomeRota"_s, u"string"_s, F::on},
          {u"Pais"_s, u"string"_s, F::on},
          {u"PrevisaoChegada"_s, u"dateTime"_s, F::on},
          {u"Raio"_s, u"int"_s, F::on},
          {u"Telefone"_s, u"string"_s, F::on},
          {u"TempoPermanencia"_s, u"int"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // Inherits the 23 members of SMPPontoModeloIntegracao and adds one, 24 in all. It depends on
    // that record, not directly on BaseModeloIntegracao, and so has to stay below it.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPPontoReprogramacaoModeloIntegracao"_s,
         {{u"StatusPonto"_s, u"int"_s, F::o}}, {}, u"SMPPontoModeloIntegracao"_s});
    // The row type of BuscaListaSMP. It carries NumeroSMP but neither AnoSMP nor IdSMP, so a row
    // alone does not supply the AnoSMP member of a BuscaSMP or CancelaSMP request.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"SMPResumidaModeloIntegracao"_s,
         {{u"CNPJTransportadora"_s, u"string"_s, F::on},
          {u"DataInicioViagem"_s, u"dateTime"_s, F::o},
          {u"DocumentoControle"_s, u"string"_s, F::on},
          {u"Frota"_s, u"string"_s, F::on},
          {u"NumeroSMP"_s, u"int"_s, F::o},
          {u"Placa"_s, u"string"_s, F::on},
          {u"Status"_s, u"string"_s, F::on}}});
    // Returned singly by BuscaTipoCarga and as a list by BuscaTiposCarga.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"TipoCargaModeloIntegracao"_s,
         {{u"IdTipoCarga"_s, u"int"_s, F::o},
          {u"TipoCarga"_s, u"string"_s, F::on}}});
    // Autonomo, Emblemado, IdTipoClassificacao and IdVeiculo are F::o and cannot be nil, unlike
    // the other members. The first three differ in this from their namesakes in
    // PreSMPVeiculoModeloIntegracao, so the two records cannot simply be merged or copied over
    // each other.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo"), u"VeiculoModeloIntegracao"_s,
         {{u"ANTT"_s, u"string"_s, F::on},
          {u"Altura"_s, u"int"_s, F::on},
          {u"AnoFabricacao"_s, u"short"_s, F::on},
          {u"AnoModelo"_s, u"short"_s, F::on},
          {u"Autonomo"_s, u"boolean"_s, F::o},
          {u"Capacidade"_s, u"int"_s, F::on},
          {u"Chassi"_s, u"string"_s, F::on},
          {u"Emblemado"_s, u"boolean"_s, F::o},
          {u"EmitenteCNPJ"_s, u"string"_s, F::on},
          {u"Frota"_s, u"string"_s, F::on},
          {u"IdCor"_s, u"short"_s, F::on},
          {u"IdPerfil"_s, u"short"_s, F::on},
          {u"IdTipoClassificacao"_s, u"short"_s, F::o},
          {u"IdTipoCombustivel"_s, u"short"_s, F::on},
          {u"IdTipoFaturamento"_s, u"unsignedByte"_s, F::on},
          {u"IdVeiculo"_s, u"int"_s, F::o},
          {u"Largura"_s, u"int"_s, F::on},
          {u"Marca"_s, u"string"_s, F::on},
          {u"Modelo"_s, u"string"_s, F::on},
          {u"Observacao"_s, u"string"_s, F::on},
          {u"Placa"_s, u"string"_s, F::on},
          {u"Profundidade"_s, u"int"_s, F::on},
          {u"Rastreadores"_s, u"ArrayOfRastreadorModeloIntegracao"_s, F::on, u"RastreadorModeloIntegracao"_s},
          {u"Renavam"_s, u"string"_s, F::on},
          {u"TipoVeiculo"_s, u"string"_s, F::on},
          {u"VelocidadeMedia"_s, u"short"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // The request of InserePreSMP, a reduced SMPModeloIntegracao with 11 of its 20 members. The
    // identifiers AnoSMP, NumeroSMP and IdSMP are among those left out; the first two come back in
    // RetornoInserePreSMP. Its lists use the PreSMP item types, which drop further members. The
    // base is in the Modelo namespace, so this record and its base are registered under different
    // ones.
    t.add(ClassDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"PreSMPModeloIntegracao"_s,
         {{u"CNPJEmbarcador"_s, u"string"_s, F::on},
          {u"CNPJTransportadora"_s, u"string"_s, F::on},
          {u"DataInicioViagem"_s, u"dateTime"_s, F::o},
          {u"DocumentoControle"_s, u"string"_s, F::on},
          {u"IdTipoOperacao"_s, u"short"_s, F::o},
          {u"Motoristas"_s, u"ArrayOfPreSMPMotoristaModeloIntegracao"_s, F::on, u"PreSMPMotoristaModeloIntegracao"_s},
          {u"NomeRota"_s, u"string"_s, F::on},
          {u"Observacao"_s, u"string"_s, F::on},
          {u"Pontos"_s, u"ArrayOfPreSMPPontoModeloIntegracao"_s, F::on, u"PreSMPPontoModeloIntegracao"_s},
          {u"Rastreadores"_s, u"ArrayOfPreSMPRastreadorModeloIntegracao"_s, F::on, u"PreSMPRastreadorModeloIntegracao"_s},
          {u"Veiculos"_s, u"ArrayOfPreSMPVeiculoModeloIntegracao"_s, F::on, u"PreSMPVeiculoModeloIntegracao"_s}}, {}, u"BaseModeloIntegracao"_s});
    // Keeps five members of MotoristaModeloIntegracao and drops Ativo, DataInclusao, IdMotorista
    // and IdPais.
    t.add(ClassDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"PreSMPMotoristaModeloIntegracao"_s,
         {{u"IdTipoDocumento"_s, u"short"_s, F::o},
          {u"IdTipoMotorista"_s, u"short"_s, F::o},
          {u"Nome"_s, u"string"_s, F::on},
          {u"NumeroDocumento"_s, u"string"_s, F::on},
          {u"Sobrenome"_s, u"string"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // Identifies project and cargo type by text alone; the numeric counterparts in
    // SMPPontoCargaModeloIntegracao have no place here.
    t.add(ClassDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"PreSMPPontoCargaModeloIntegracao"_s,
         {{u"CNPJRemetente"_s, u"string"_s, F::on},
          {u"Projeto"_s, u"string"_s, F::on},
          {u"TipoCarga"_s, u"string"_s, F::on},
          {u"ValorCarga"_s, u"decimal"_s, F::o}}, {}, u"BaseModeloIntegracao"_s});
    // Matches SMPPontoModeloIntegracao except for Documentos, IdPontoGeografico and IdSMPPonto,
    // which leaves 20 of 23 members. Cargas switches to the PreSMP item type, while Coordenadas
    // keeps the shared one.
    t.add(ClassDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"PreSMPPontoModeloIntegracao"_s,
         {{u"Apelido"_s, u"string"_s, F::on},
          {u"ApelidoRota"_s, u"string"_s, F::on},
          {u"CEP"_s, u"string"_s, F::on},
          {u"CNPJ"_s, u"string"_s, F::on},
          {u"Cargas"_s, u"ArrayOfPreSMPPontoCargaModeloIntegracao"_s, F::on, u"PreSMPPontoCargaModeloIntegracao"_s},
          {u"Cidade"_s, u"string"_s, F::on},
          {u"CodigoIBGECidade"_s, u"int"_s, F::on},
          {u"Coordenadas"_s, u"ArrayOfCoordenada"_s, F::on, u"Coordenada"_s},
          {u"Endereco"_s, u"string"_s, F::on},
          {u"Estado"_s, u"string"_s, F::on},
          {u"IdTipoPontoSMP"_s, u"unsignedByte"_s, F::o},
          {u"Identificador"_s, u"string"_s, F::on},
          {u"JanelaFinal"_s, u"dateTime"_s, F::on},
          {u"JanelaInicial"_s, u"dateTime"_s, F::on},
          {u"NomeRota"_s, u"string"_s, F::on},
          {u"Pais"_s, u"string"_s, F::on},
          {u"PrevisaoChegada"_s, u"dateTime"_s, F::on},
          {u"Raio"_s, u"int"_s, F::on},
          {u"Telefone"_s, u"string"_s, F::on},
          {u"TempoPermanencia"_s, u"int"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // RastreadorModeloIntegracao without IdRastreador; the remaining flags are the same.
    t.add(ClassDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"PreSMPRastreadorModeloIntegracao"_s,
         {{u"EmitenteCNPJ"_s, u"string"_s, F::on},
          {u"EquipamentoMovel"_s, u"boolean"_s, F::o},
          {u"IdFabricante"_s, u"int"_s, F::o},
          {u"IdTipoComunicacao"_s, u"unsignedByte"_s, F::o},
          {u"Numero"_s, u"string"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // Every member is F::on here, numbers and booleans included. IdVeiculo, Rastreadores and
    // VelocidadeMedia are missing, so in a PreSMP request trackers can be given only in the list
    // of the request itself.
    t.add(ClassDef{dc("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"), u"PreSMPVeiculoModeloIntegracao"_s,
         {{u"ANTT"_s, u"string"_s, F::on},
          {u"Altura"_s, u"int"_s, F::on},
          {u"AnoFabricacao"_s, u"short"_s, F::on},
          {u"AnoModelo"_s, u"short"_s, F::on},
          {u"Autonomo"_s, u"boolean"_s, F::on},
          {u"Capacidade"_s, u"int"_s, F::on},
          {u"Chassi"_s, u"string"_s, F::on},
          {u"Emblemado"_s, u"boolean"_s, F::on},
          {u"EmitenteCNPJ"_s, u"string"_s, F::on},
          {u"Frota"_s, u"string"_s, F::on},
          {u"IdCor"_s, u"short"_s, F::on},
          {u"IdPerfil"_s, u"short"_s, F::on},
          {u"IdTipoClassificacao"_s, u"short"_s, F::on},
          {u"IdTipoCombustivel"_s, u"short"_s, F::on},
          {u"IdTipoFaturamento"_s, u"unsignedByte"_s, F::on},
          {u"Largura"_s, u"int"_s, F::on},
          {u"Marca"_s, u"string"_s, F::on},
          {u"Modelo"_s, u"string"_s, F::on},
          {u"Observacao"_s, u"string"_s, F::on},
          {u"Placa"_s, u"string"_s, F::on},
          {u"Profundidade"_s, u"int"_s, F::on},
          {u"Renavam"_s, u"string"_s, F::on},
          {u"TipoVeiculo"_s, u"string"_s, F::on}}, {}, u"BaseModeloIntegracao"_s});
    // Offers both ways to name an SMP, the IdSMP on its own and the pair of AnoSMP and NumeroSMP.
    // As all three are optional, the definition does not enforce that a caller fills either.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Chamada"), u"BuscaSMPModeloIntegracao"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"IdSMP"_s, u"long"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}});
    // Wraps a list of filters, so one request can ask for several plans. The filter type comes
    // from a third namespace, dc("ApisulLog.Modelo.Filtro.SMPPlanoViagem"), and is added further
    // down.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Chamada"), u"BuscaSMPPlanoViagemModeloIntegracao"_s,
         {{u"BuscaSMPPlanoViagem"_s, u"ArrayOfFiltroBuscaSMPPlanoViagem"_s, F::on, u"FiltroBuscaSMPPlanoViagem"_s}}});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Chamada"), u"BuscaTipoCargaModeloIntegracao"_s,
         {{u"TipoCarga"_s, u"string"_s, F::on}}});
    // Has the same single member as BuscaTipoCargaModeloIntegracao. The two stay separate because
    // each operation names its own request type, and their names differ by just one letter.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Chamada"), u"BuscaTiposCargaModeloIntegracao"_s,
         {{u"TipoCarga"_s, u"string"_s, F::on}}});
    // Takes only the pair of AnoSMP and NumeroSMP. Unlike BuscaSMPModeloIntegracao it has no IdSMP
    // member.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Chamada"), u"CancelaSMPModeloIntegracao"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Chamada"), u"FinalizaSMPModeloIntegracao"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}});
    t.add(ClassDef{dc("ApisulLog.Modelo.Filtro.SMPPlanoViagem"), u"FiltroBuscaSMPPlanoViagem"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}});
    t.add(ClassDef{dc("ApisulLog.Modelo.Retorno"), u"RetornoMensagem"_s,
         {{u"Codigo"_s, u"int"_s, F::o},
          {u"Mensagem"_s, u"string"_s, F::on}}});
    // The root of all replies: each result record below reaches it directly or through
    // RetornoMensagemModelo, so MensagensErro and TransacaoOk are available on any of them. It
    // must precede both groups.
    t.add(ClassDef{dc("ApisulLog.Modelo.Retorno"), u"RetornoModelo"_s,
         {{u"MensagensErro"_s, u"ArrayOfRetornoMensagem"_s, F::on, u"RetornoMensagem"_s},
          {u"TransacaoOk"_s, u"boolean"_s, F::o}}});
    // Adds warnings and successes to the inherited error list. Results of the inserting, updating
    // and rescheduling operations extend this record; those of the searches, CancelaSMP and
    // FinalizaSMP extend RetornoModelo and have error messages only.
    t.add(ClassDef{dc("ApisulLog.Modelo.Retorno"), u"RetornoMensagemModelo"_s,
         {{u"MensagensAviso"_s, u"ArrayOfRetornoMensagem"_s, F::on, u"RetornoMensagem"_s},
          {u"MensagensSucesso"_s, u"ArrayOfRetornoMensagem"_s, F::on, u"RetornoMensagem"_s}}, {}, u"RetornoModelo"_s});
    // From here on the results use the namespace that registerISMP sets as the port's default,
    // except for the last one. Their bases remain in dc("ApisulLog.Modelo.Retorno").
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoAtualizaPreSMPCarregamento"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}, {}, u"RetornoMensagemModelo"_s});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoBuscaListaSMP"_s,
         {{u"ListaResumidaSMPs"_s, u"ArrayOfSMPResumidaModeloIntegracao"_s, F::on, u"SMPResumidaModeloIntegracao"_s}}, {}, u"RetornoModelo"_s});
    // Holds the full record, while BuscaListaSMP returns the short SMPResumidaModeloIntegracao.
    // The member may be nil or absent, so it has to be checked before use.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoBuscaSMP"_s,
         {{u"SMP"_s, u"SMPModeloIntegracao"_s, F::on}}, {}, u"RetornoModelo"_s});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoBuscaSMPPlanoViagem"_s,
         {{u"ListaSMPPlanoViagem"_s, u"ArrayOfSMPPlanoViagemModeloIntegracao"_s, F::on, u"SMPPlanoViagemModeloIntegracao"_s}}, {}, u"RetornoModelo"_s});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoBuscaTipoCarga"_s,
         {{u"TipoCarga"_s, u"TipoCargaModeloIntegracao"_s, F::on}}, {}, u"RetornoModelo"_s});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoBuscaTiposCarga"_s,
         {{u"TiposCarga"_s, u"ArrayOfTipoCargaModeloIntegracao"_s, F::on, u"TipoCargaModeloIntegracao"_s}}, {}, u"RetornoModelo"_s});
    // SMPCancelada is separate from the inherited TransacaoOk. Both are optional booleans, and a
    // reader has to handle an absent one.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoCancelaSMP"_s,
         {{u"SMPCancelada"_s, u"boolean"_s, F::o}}, {}, u"RetornoModelo"_s});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoFinalizaSMP"_s,
         {{u"SMPFinalizada"_s, u"boolean"_s, F::o}}, {}, u"RetornoModelo"_s});
    // Adds nothing to its base but must still be registered, since InserePontoSMP names it as its
    // result type.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoInserePontoSMP"_s,
         {}, {}, u"RetornoMensagemModelo"_s});
    // IdSMP is a long, like the idSMP parameter of InserePontoSMP, whereas AnoSMP is a short and
    // NumeroSMP an int.
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoInsereSMP"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"IdSMP"_s, u"long"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}, {}, u"RetornoMensagemModelo"_s});
    t.add(ClassDef{dc("ApisulLog.Integracao.Modelo.Retorno"), u"RetornoReprogramaSMP"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"IdSMP"_s, u"long"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}, {}, u"RetornoMensagemModelo"_s});
    // The one result outside the port's default namespace. The namespace given here and the one at
    // the end of the InserePreSMP operation have to stay equal. It returns no IdSMP, unlike
    // RetornoInsereSMP.
    t.add(ClassDef{dc("ApisulLog.Negocio.Integracao.Modelo.Retorno"), u"RetornoInserePreSMP"_s,
         {{u"AnoSMP"_s, u"short"_s, F::o},
          {u"NumeroSMP"_s, u"int"_s, F::o}}, {}, u"RetornoMensagemModelo"_s});
}

} // namespace

// The travel-risk monitoring port and its records.
Registration registerISMP(soap::TypeRegistry& types, soap::PortRegistry& ports)
{
    Registration r;
    // The action template ends in ISMP/%operationName%, so BuscaSMP has an action ending in
    // ISMP/BuscaSMP. The last two values set the namespace and flags for results; an operation can
    // name a different namespace, as InserePreSMP does. The port is a named variable because one
    // more field is set before it is registered.
    soap::PortDef port{u"ISMP"_s, u"{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"_s, u"ISMP"_s, cargas::serviceNs(), u"utf-8"_s,
                       cargas::serviceNs() + u"ISMP/%operationName%"_s, dc("ApisulLog.Integracao.Modelo.Retorno"), F::on};
    // The result element is optional and nillable, its part only nillable.
    port.resultPartFlags = F::n;
    // Runs after resultPartFlags is set, so the definition is complete when it is handed over. The
    // operations name record types that are not in any table of this unit yet; those follow below.
    r.ports.push_back(soap::registerPort(port, ismpOperations(), ports));
    // Held by pointer, so the table stays at the same address when the Registration is moved to
    // the caller. It lives as long as that Registration does.
    r.types = std::make_unique<soap::TypeTable>(u"ISMP"_s, types);
    // Dereferences the pointer, so it cannot move above the line that creates the table.
    addTypes(*r.types);
    return r;
}

} // namespace other
