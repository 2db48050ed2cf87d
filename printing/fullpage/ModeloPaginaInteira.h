#pragma once
#include "printing/MecanicaImpressao.h"
#include <array>
#include <vector>

// The full-page template: probe, geometry, set-up values, observation at the foot of the
// body, lot update, item loop, closing of the body and the data block of every page. A
// member is a DescricaoPaginaInteira; the routine is the same for all.
namespace tarok::printing::paginainteira {

// Where the data block is printed: a page break in the item loop, a page break while the
// body is closed, or the end of the run.
enum class Momento { QuebraItens, QuebraFechamento, Fechamento };

// Slots of the data block, in printing order.
enum Slot {
    A1_Notas, A2_Serie, A3_Peso, A4_Quantidade, A5_Graus,
    B1_PontoEmbarque, B2_Remetente,
    C1_Marca, C2_Consignatario,
    D1_Origem, D2_Embarcador,
    E1_Veiculo, E2_Destino,
    F1_HoraLacre, F2_NumeroLacre,
    G1_Vias,
    H1_Cidade, H2_Dia, H3_Mes, H4_Ano,
    QuantidadeSlots
};

struct Posicao {
    int linha = 0;
    int coluna = 0;
};

// Line:column of every slot, columns before the layout's shift.
struct GeometriaRodape {
    std::array<Posicao, QuantidadeSlots> p{};

    // The form most footers take: each group of slots on one line.
    static GeometriaRodape porLinhas(int la, std::array<int, 5> a, int lb, std::array<int, 2> b, int lc,
                                     std::array<int, 2> cc, int ld, std::array<int, 2> d, int le,
                                     std::array<int, 2> e, int lf, std::array<int, 2> f, int lg, int g, int lh,
                                     std::array<int, 4> h);
    GeometriaRodape com(Slot slot, Posicao posicao) const;
};

struct GeometriaPagina {
    int linhaInicial = 0;   // first body line
    int itensPorPagina = 0; // body lines
    int colDescricao = 0, colPeso = 0, colQuantidade = 0, colNatureza = 0;
    GeometriaRodape rodape;
};

// A data-block column that moves with the moment (and the geometry); the consignee and
// destination move only when they are not the operator's edit text.
struct ColunaMomento {
    Momento momento;
    bool comestivel;
    Slot slot;
    int coluna;
};

struct PropriedadePagina {
    enum Nome { Linhas, Colunas, PrimeiraOpcao, SegundaOpcao } nome;
    int valor;
};

enum class DataPadrao { Hoje, EmissaoPrimeiraLinha };
enum class MomentoLote { UmaVezAntesDosItens, PorItem };
// A firm's name the member prints as it stands: a client text, the member's default.
struct TextoFixo {
    QString chave; // key of TextosCliente; empty: none
    QString padrao;
};
struct EmbarcadorEmpresa {
    int empresa;
    TextoFixo texto;
};
// Which date the date line prints: always the emission date, or today unless the company
// prints its data (IMPRIME_DADOS_CERTIFICADO 1), at every page end or only at the page
// breaks of the edible geometry.
enum class RegraData { Emissao, HojeSemDadosEmpresa, HojeSemDadosEmpresaNasQuebrasComestivel };

struct DescricaoPaginaInteira {
    QString nome;
    // Page set-up written to RDprint1, in this order, before or after the probe.
    std::vector<PropriedadePagina> paginaAntesDaSonda;
    std::vector<PropriedadePagina> paginaDepoisDaSonda;
    QString tagSonda;
    GeometriaPagina comestivel;
    GeometriaPagina naoComestivel;
    int deslocamento = 0;   // added to every column the member prints
    int largura = 120;      // observation slice and filler line
    DataPadrao dataPadrao = DataPadrao::Hoje;
    MomentoLote lote = MomentoLote::PorItem;
    FormaLote formaLote;
    bool memoAparado = true; // the memo's text trimmed before the row's observation joins it
    TextoFixo remetenteFixo; // slot B2 prints it in place of the sender of the set-up
    // Non-edible geometry: the first row's company picks the shipper before the operator's edit.
    std::vector<EmbarcadorEmpresa> embarcadorPorEmpresa;
    bool origemLeEdtSIF = true;
    QString colunaPlaca = QStringLiteral("PLACAS");
    RegraData data = RegraData::Emissao;
    bool ano148NoFechamentoComestivel = false; // year at 148 after the last page, company data printed
    // Nuvisca: consignee cut to 36, "XXXXXX" for no seal time, two-digit year, moving columns.
    int larguraConsignatario = 0; // 0: whole
    bool horaLacreSempre = false;
    bool anoDoisDigitos = false;
    std::vector<ColunaMomento> colunasMomento;
};

// At most this many observation lines at the foot of the body.
constexpr int MaximoFatias = 8;

void ImprimePaginaInteira(Contexto& contexto, const DescricaoPaginaInteira& membro);

// The run's values the data block prints besides the current row.
struct ValoresDocumento {
    double totalPeso = 0;
    double totalQuantidade = 0;
    QString consignatario;
    QString remetente;
    QString embarcador;
    double dataEmissao = 0;
};

void ImprimeBlocoDados(Contexto& contexto, const DescricaoPaginaInteira& membro, bool comestivel, Momento momento,
                       const ValoresDocumento& valores);

} // namespace tarok::printing::paginainteira
