/*
 * Builds five lookup lists from constant tables when the library loads and frees them when it
 * unloads. Each table row becomes one heap item handed to a list that owns it. The slip and print
 * lists are searched by database column and yield the interface field with its JSON kind; the
 * other three are searched by interface field and yield the kind alone. The lists are shared
 * globals, so an item pointer must not be kept past finalization.
 */
#include "boleto/UDeDadosParaJSON.h"

namespace tarok::boleto {

// Null is a constant initializer, so these pointers are already null when the constructor of
// unidade runs and the guard in InicializarDeDadosParaJSON can rely on it.
TListaCamposJSON* ListaCamposBoleto = nullptr;
TListaCamposJSON* ListaCamposImpressao = nullptr;
TListaCamposJSON* ListaCamposCedente = nullptr;
TListaCamposJSON* ListaCamposConta = nullptr;
TListaCamposJSON* ListaCamposConvenio = nullptr;

void TListaCamposJSON::Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> item)
{
    // Appended without a search for the key, so a repeated key becomes a further entry. When the
    // vector grows only the unique_ptr moves, and item addresses handed out earlier stay valid.
    m_itens.emplace_back(chave, std::move(item));
}

TDeDadosParaJSON* TListaCamposJSON::Buscar(const QString& chave) const
{
    // Linear scan in order of filling with an exact, case-sensitive match: "valor" does not find
    // "VALOR". The slip rows without a column share the empty key, so searching for it stops at
    // TituloCodDesconto and the others can be reached only by index.
    for (const auto& [k, item] : m_itens)
        if (k == chave)
            return item.get();
    return nullptr;
}

namespace {

// Holds only literals and an enumerator, so the tables are ready before any constructor runs and
// can be read while the library loads.
struct Mapa {
    const char* coluna; // null: no column
    const char* campo;
    TJSONTipoCampo tipo;
};

// Row order becomes list order. The kind belongs to the row and can't be inferred from the
// meaning: VALOR is tpMoney, while DESCONTO and MULTA are tpString. A column entered twice would
// hide its later row from Buscar.
const Mapa kBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {nullptr, "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {nullptr, "TituloCodDesconto2", tpString},
    {nullptr, "TituloDataDesconto2", tpString},
    {nullptr, "TituloValorDescontoTaxa2", tpString},
    {nullptr, "TituloCodigoJuros", tpString},
    {nullptr, "TituloDataJuros", tpString},
    {nullptr, "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {nullptr, "TituloCodBaixaDevolucao", tpString},
    {nullptr, "TituloPrazoBaixa", tpString},
    {nullptr, "TituloSacadorAvalista", tpString},
    {nullptr, "TituloSacadorAvalistaEndereco", tpString},
    {nullptr, "TituloSacadorAvalistaCidade", tpString},
    {nullptr, "TituloSacadorAvalistaCEP", tpString},
    {nullptr, "TituloSacadorAvalistaUF", tpString},
    {nullptr, "TituloInscricaoSacadorAvalista", tpString},
    {nullptr, "TituloEmissaoBoleto", tpString},
    {nullptr, "TituloCategoria", tpString},
    {nullptr, "TituloPostagemBoleto", tpString},
    {nullptr, "TituloCodEmissaoBloqueto", tpString},
    {nullptr, "TituloOutrosAcrescimos", tpString},
    {nullptr, "TituloInformacoesAdicionais", tpString},
    {nullptr, "TituloInstrucoes", tpString},
    {nullptr, "TituloParcela", tpString},
    {nullptr, "TituloVariacaoCarteira", tpString},
    {nullptr, "TituloCodigoReferencia", tpString},
    {nullptr, "TituloTipoCobranca", tpString},
};

const Mapa kImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// The last three lists: the key is the interface's field name, the item carries the kind only.
const Mapa kCedente[] = {
    {nullptr, "CedenteRazaoSocial", tpString}, {nullptr, "CedenteNomeFantasia", tpString},
    {nullptr, "CedenteCPFCNPJ", tpString}, {nullptr, "CedenteEnderecoLogradouro", tpString},
    {nullptr, "CedenteEnderecoNumero", tpString}, {nullptr, "CedenteEnderecoComplemento", tpString},
    {nullptr, "CedenteEnderecoBairro", tpString}, {nullptr, "CedenteEnderecoCEP", tpString},
    {nullptr, "CedenteEnderecoCidadeIBGE", tpString}, {nullptr, "CedenteTelefone", tpString},
    {nullptr, "CedenteEmail", tpString},
};

// The two flags at the end are tpBoolean; the other rows, numbers and codes included, are
// tpString.
const Mapa kConta[] = {
    {nullptr, "ContaCodigoBanco", tpString}, {nullptr, "ContaAgencia", tpString},
    {nullptr, "ContaAgenciaDV", tpString}, {nullptr, "ContaNumero", tpString},
    {nullptr, "ContaNumeroDV", tpString}, {nullptr, "ContaTipo", tpString},
    {nullptr, "ContaCodigoBeneficiario", tpString}, {nullptr, "ContaCodigoEmpresa", tpString},
    {nullptr, "ContaValidacaoAtiva", tpBoolean}, {nullptr, "ContaImpressaoAtualizada", tpBoolean},
};

// The field name is the search key, so ConvenioDensidaDeRemessa must be spelled exactly this way
// in a lookup.
const Mapa kConvenio[] = {
    {nullptr, "ConvenioNumero", tpString}, {nullptr, "ConvenioDescricao", tpString},
    {nullptr, "ConvenioCarteira", tpString}, {nullptr, "ConvenioEspecie", tpString},
    {nullptr, "ConvenioPadraoCNAB", tpString}, {nullptr, "ConvenioReiniciarDiariamente", tpBoolean},
    {nullptr, "ConvenioNumeroRemessa", tpString}, {nullptr, "ConvenioUtilizaVan", tpBoolean},
    {nullptr, "Conta", tpInteger}, {nullptr, "ConvenioDensidaDeRemessa", tpInteger},
    {nullptr, "ConvenioApiId", tpString}, {nullptr, "ConvenioApiKey", tpString},
    {nullptr, "ConvenioApiSecret", tpString}, {nullptr, "ConvenioEstacao", tpString},
    {nullptr, "ConvenioNossoNumeroBanco", tpBoolean},
};

// The first two lists are keyed by column and carry both names.
template <size_t N>
TListaCamposJSON* porColuna(const Mapa (&mapa)[N])
{
    auto* lista = new TListaCamposJSON;
    for (const Mapa& m : mapa) {
        // A row without a column is still added, with an empty string as both key and column name,
        // so its field can be met when walking the list.
        const QString coluna = m.coluna ? QString::fromLatin1(m.coluna) : QString();
        lista->Add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, QString::fromLatin1(m.campo), m.tipo));
    }
    return lista;
}

template <size_t N>
TListaCamposJSON* porCampo(const Mapa (&mapa)[N])
{
    // Both names in the item stay empty, so a caller has to keep the key it searched with.
    auto* lista = new TListaCamposJSON;
    for (const Mapa& m : mapa)
        lista->Add(QString::fromLatin1(m.campo), std::make_unique<TDeDadosParaJSON>(QString(), QString(), m.tipo));
    return lista;
}

// Takes the pointer by reference so that the global itself becomes null. Deleting null does
// nothing, which makes a second finalization harmless.
void liberar(TListaCamposJSON*& lista)
{
    delete lista; // the list owns its items
    lista = nullptr;
}

// Load and unload of the library.
struct Unidade {
    Unidade() { InicializarDeDadosParaJSON(); }
    ~Unidade() { FinalizarDeDadosParaJSON(); }
} unidade;

} // namespace

void InicializarDeDadosParaJSON()
{
    // The slip list stands for all five: it is filled first and finalization clears them together,
    // so a repeated call neither leaks nor duplicates, and a call after finalization fills them
    // again.
    if (ListaCamposBoleto)
        return;
    ListaCamposBoleto = porColuna(kBoleto);
    ListaCamposImpressao = porColuna(kImpressao);
    ListaCamposCedente = porCampo(kCedente);
    ListaCamposConta = porCampo(kConta);
    ListaCamposConvenio = porCampo(kConvenio);
}

void FinalizarDeDadosParaJSON()
{
    liberar(ListaCamposBoleto);
    liberar(ListaCamposImpressao);
    liberar(ListaCamposCedente);
    liberar(ListaCamposConta);
    liberar(ListaCamposConvenio);
}

} // namespace tarok::boleto
