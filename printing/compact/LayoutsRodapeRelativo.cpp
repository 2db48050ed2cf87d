// The Zelbo, Tindrel and Caldrun certificates and guides: one main routine whose footer
// follows the current line; each layout is its row of constants and its footer table.
#include "frame/Rotinas.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "printing/compact/RodapeAninhado.h"

namespace tarok::printing {

namespace {

using namespace aninhado;
using enum Campo;

// Both are font arguments handed on to ImpF. In the tables F64 is spelled out only where a Quando
// follows it: it is already the default of CampoRodape::fonte, but aggregate initialisers are
// positional.
constexpr quint16 F16 = 16;
constexpr quint16 F64 = 64;

// Footer tables: lines as printed when the footer starts on `linhaTabela`.
const DescricaoRodape RodapeCertificadoZelbo{
    25, 0, 3, 0, false,
    {{Notas, 25, 22}, {Serie, 25, 55}, {PesoPagina, 25, 76}, {QuantidadePagina, 25, 96}, {Graus, 25, 113},
     {PontoEmbarque, 27, 33, F64, Quando::Comestivel}, {Marca, 28, 33, F64, Quando::Comestivel},
     {Origem, 29, 33, F64, Quando::Comestivel}, {TransportePlaca, 30, 33, F64, Quando::Comestivel},
     {HoraLacre, 31, 33}, {NumeroLacre, 31, 89}, {Remetente, 27, 89}, {Consignatario, 28, 89}, {ReabreSIF, 0, 0},
     {Embarcador, 29, 89}, {Destino, 30, 89}, {Vias, 33, 71, F64, Quando::Comestivel},
     {CidadeEmpresa, 35, 62, F64, Quando::Comestivel},
     {Dia, 35, 94, F16, Quando::Comestivel}, {Mes, 35, 107, F16, Quando::Comestivel},
     {AnoDoisDigitos, 35, 130, F16, Quando::Comestivel},
     {Dia, 35, 75, F16, Quando::NaoComestivel}, {Mes, 35, 103, F16, Quando::NaoComestivel},
     {AnoDoisDigitos, 35, 121, F16, Quando::NaoComestivel}}};

const DescricaoRodape RodapeGuiaZelbo{
    26, 0, 3, 0, false,
    {{Notas, 26, 20}, {Serie, 26, 53}, {PesoPagina, 26, 77}, {QuantidadePagina, 26, 97}, {Graus, 26, 114},
     {PontoEmbarque, 28, 34}, {Marca, 29, 34}, {Origem, 30, 34}, {TransportePlaca, 31, 34}, {HoraLacre, 32, 34},
     {NumeroLacre, 32, 90}, {Remetente, 28, 90}, {Consignatario, 29, 90}, {ReabreSIF, 0, 0}, {Embarcador, 30, 90},
     {Destino, 31, 90}, {Vias, 34, 70}, {Dia, 36, 95, F16}, {Mes, 36, 108, F16}, {AnoDoisDigitos, 36, 131, F16}}};

// avancoDepois is 1: a footer starting on 24 leaves the current line on 25, and "CONTINUA..." goes
// there. The two "Calculado" fields fall back to Partes, which may hold the edits' values, where
// the Zelbo tables fall back to the row.
const DescricaoRodape RodapeCertificadoTindrel{
    24, 1, 3, 0, false,
    {{Notas, 24, 20}, {Serie, 24, 54}, {PesoPagina, 24, 78}, {QuantidadePagina, 24, 95}, {Graus, 24, 111},
     {PontoEmbarque, 26, 25}, {RemetenteCalculado, 26, 93}, {Marca, 27, 24}, {Consignatario, 27, 94},
     {Origem, 28, 28}, {EmbarcadorCalculado, 28, 93}, {TransportePlaca, 29, 25}, {Destino, 29, 92},
     {HoraLacre, 30, 29}, {NumeroLacre, 30, 93}, {ViasPositivas, 31, 61},
     {Dia, 33, 95, F16}, {Mes, 33, 105, F16}, {AnoDoisDigitos, 33, 134, F16}}};

const DescricaoRodape RodapeCertificadoCaldrun{
    24, 1, 3, 34, false,
    {{Notas, 24, 25}, {Serie, 24, 55}, {PesoPagina, 24, 75}, {QuantidadePagina, 24, 95}, {Graus, 24, 120},
     {PontoEmbarque, 26, 25}, {RemetenteCalculado, 26, 87}, {Marca, 27, 23}, {Consignatario, 27, 89},
     {Origem, 28, 32}, {EmbarcadorCalculado, 28, 88}, {TransportePlaca, 29, 25}, {Destino, 29, 84},
     {HoraLacre, 30, 32}, {NumeroLacre, 30, 87}, {ViasPositivas, 31, 64},
     {Dia, 34, 87, F16}, {Mes, 34, 95, F16}, {AnoDoisDigitos, 34, 132, F16}}};

const DescricaoRodape RodapeGuiaTindrelA{
    25, 1, 3, 0, false,
    {{Notas, 25, 25}, {Serie, 25, 57}, {PesoPagina, 25, 70}, {QuantidadePagina, 25, 90}, {Graus, 25, 110},
     {PontoEmbarque, 27, 32}, {RemetenteCalculado, 27, 92}, {Marca, 28, 30}, {Consignatario, 28, 97},
     {Origem, 29, 37}, {Embarcador, 29, 95}, {Rodoviario, 30, 30}, {EmbarcadorPreCalculado, 30, 55},
     {Destino, 30, 90}, {HoraLacre, 31, 39}, {NumeroLacre, 31, 92}, {ViasPositivas, 33, 78},
     {CidadeLinhaVirgula, 35, 50, F16}, {Dia, 35, 95, F16}, {Mes, 35, 108, F16}, {AnoDoisDigitos, 35, 134, F16}}};

const DescricaoRodape RodapeGuiaTindrelB{
    29, 1, 3, 0, false,
    {{Notas, 29, 32}, {Serie, 29, 63}, {PesoPagina, 29, 70}, {QuantidadePagina, 29, 90}, {Graus, 29, 114},
     {PontoEmbarque, 31, 27}, {RemetenteCalculado, 31, 98}, {Marca, 33, 26}, {Consignatario, 33, 103},
     {Origem, 35, 35}, {EmbarcadorCalculado, 35, 102}, {TransportePlaca, 37, 28}, {Destino, 37, 97},
     {HoraLacre, 39, 36}, {NumeroLacre, 39, 100}, {ViasPositivas, 41, 75},
     {CidadeLinhaVirgula, 49, 50, F16}, {Dia, 49, 92, F16}, {Mes, 49, 103, F16}, {AnoDoisDigitos, 49, 134, F16}}};

// The two Caldrun guide footers print the same fields at the same places.
const DescricaoRodape RodapeGuiaCaldrunA{
    24, 0, 3, 34, false,
    {{Notas, 24, 33}, {Serie, 24, 64}, {PesoPagina, 24, 75}, {QuantidadePagina, 24, 95}, {Graus, 24, 119},
     {PontoEmbarque, 25, 36}, {RemetenteCalculado, 25, 100}, {MarcaEdit, 26, 30}, {MarcaLinha, 26, 34},
     {Consignatario, 26, 104}, {Origem, 27, 44}, {EmbarcadorCalculado, 27, 102}, {TransportePlaca, 28, 36},
     {Destino, 28, 97}, {HoraLacre, 29, 45}, {NumeroLacre, 29, 101}, {ViasPositivas, 30, 87},
     {CidadeLinhaVirgula, 33, 38, F16}, {Dia, 33, 84, F16}, {Mes, 33, 95, F16}, {AnoDoisDigitos, 33, 132, F16}}};
// A reference, not a copy: both variants of GuiaCaldrun point at one table, so a position changed
// in A moves in B too. B needs its own table before the two can differ.
const DescricaoRodape& RodapeGuiaCaldrunB = RodapeGuiaCaldrunA;

// Unica takes `corpo`; the other two can pick `alternativo`. A member that leaves `alternativo` as
// {} has a null rodape there, which ImprimeRodape would dereference, so it has to stay Unica.
enum class Escolha { Unica, PorComestivel, PorVariante };

struct MembroRelativo {
    QString tagSonda; // empty: no probe
    Escolha escolha;
    Corpo corpo;        // edible, or VarianteLayout 0
    Corpo alternativo;  // not edible, or any other VarianteLayout
    bool partesDosEdits; // consignee, sender, shipper and date from the edits when given
    // CalculaPartes applies this to the edit's and the row's name alike, before the name reaches
    // the item loop; 0 leaves it whole. The footer table has its own cut, for the edit alone:
    // GuiaCaldrun has 0 here and 34 there.
    int corteConsignatario;
    int colunaContinua;
    int linhasAbaixoContinua; // below the line the footer leaves the current line on
    QString separadorFontes; // between the three observation sources
    int larguraObservacao;
    int colunaObservacao;
};

// Body geometries: first item line, items per page, description, weight, quantity (width), package.
const MembroRelativo CertificadoZelbo{
    QStringLiteral("/*PRG#8641*/"), Escolha::PorComestivel,
    {{15, 10, 4, 72, 92, 9, 109}, -4, 0, &RodapeCertificadoZelbo},
    {{12, 12, 4, 76, 96, 9, 113}, 0, 1, &RodapeCertificadoZelbo},
    false, 0, 124, 0, {}, 132, 4};

const MembroRelativo GuiaZelbo{
    QStringLiteral("/*PRG#8637*/"), Escolha::Unica,
    {{15, 10, 5, 77, 97, 9, 114}, 0, 1, &RodapeGuiaZelbo}, {},
    false, 0, 125, 0, {}, 132, 5};

const MembroRelativo CertificadoTindrel{
    QStringLiteral("/*PRG#8936*/"), Escolha::Unica,
    {{14, 10, 5, 78, 95, 9, 111}, 0, 0, &RodapeCertificadoTindrel}, {},
    true, 0, 125, 0, QStringLiteral(" "), 132, 5};

const MembroRelativo CertificadoCaldrun{
    QStringLiteral("/*PRG#8992*/"), Escolha::Unica,
    {{12, 11, 7, 75, 95, 9, 120}, 0, 1, &RodapeCertificadoCaldrun}, {},
    true, 34, 125, 0, QStringLiteral(" "), 130, 7};

// With no tag there is no probe. VarianteLayout 0 gives 15 + 9 + 1 = 25 and the others give 16 +
// 12 + 1 = 29 (first item line, items, avancoRodape), each equal to the linhaTabela of its footer.
const MembroRelativo GuiaTindrel{
    {}, Escolha::PorVariante,
    {{15, 9, 8, 70, 90, 9, 110}, 0, 1, &RodapeGuiaTindrelA},
    {{16, 12, 8, 70, 90, 9, 114}, 0, 1, &RodapeGuiaTindrelB},
    true, 0, 125, 0, {}, 128, 8};

const MembroRelativo GuiaCaldrun{
    {}, Escolha::PorVariante,
    {{12, 12, 13, 75, 95, 9, 119}, 0, 0, &RodapeGuiaCaldrunA},
    {{12, 12, 13, 75, 95, 9, 119}, 0, 0, &RodapeGuiaCaldrunB},
    // Its footer leaves the current line on its own first line, where "CONTINUA..." at 125
    // would cover the degrees from 119: the mark goes one line down, clear of the block.
    true, 0, 125, 1, {}, 125, 13};

// Picks the body, fixes the first row's values, then gives the item loop and the final call the
// same footer closure. The closures capture locals by reference, so they must not outlive this
// call.
void imprime(Contexto& c, const MembroRelativo& m)
{
    bool comestivel = true;
    if (!m.tagSonda.isEmpty()) {
        // Members with a tag and Escolha::Unica run the probe too, but its answer is dropped:
        // `comestivel` stays true and the body stays `corpo`.
        const bool resultado = VerificaComestivel(m.tagSonda);
        if (m.escolha == Escolha::PorComestivel)
            comestivel = resultado;
    }
    const bool alternativo = (m.escolha == Escolha::PorComestivel && !comestivel)
        || (m.escolha == Escolha::PorVariante && c.VarianteLayout != 0);
    const Corpo& corpo = alternativo ? m.alternativo : m.corpo;

    HostQuery& q = c.Q_RelatorioFrig;
    // First has to precede CalculaPartes, which reads the columns of the row the query stands on.
    q.First();
    const Partes partes = CalculaPartes(c, m.partesDosEdits, m.corteConsignatario);
    if (!q.IsEmpty())
        AtualizaDocumentoLote(c);

    ImpressaoItens itens(c, c.RDprint1, corpo.itens);
    // Both hooks are set before imprimeItens runs. ImprimeRodape changes itens.linhaAtual through
    // the reference, and the mark reads the changed value.
    itens.rodape = [&] { ImprimeRodape(itens, corpo, partes, comestivel); };
    // On the line the footer left the current line on, or the member's lines below it.
    itens.marcaQuebra = [&] {
        c.RDprint1.ImpF(itens.linhaAtual + m.linhasAbaixoContinua, m.colunaContinua, QStringLiteral("CONTINUA..."),
                        F64);
    };
    itens.imprimeItens(partes.consignatario, partes.destino);
    itens.observacaoFontesJuntas(m.larguraObservacao, m.colunaObservacao, F64, m.separadorFontes);
    itens.linhasEnchimento(QLatin1Char('*'), m.larguraObservacao, m.colunaObservacao, F64);
    // Footer of the last page. It comes after the observations and the asterisk lines because a
    // relative footer starts from linhaAtual as they leave it.
    itens.rodape();
}

} // namespace

// The six entry points differ only in the constants they pass: a change in imprime reaches all of
// them, a change in a footer table just the members pointing at it.
void ImprimeCertificadoSanitarioZelbo(VariavelContexto variavel) { imprime(*variavel, CertificadoZelbo); }
void ImprimeGuiaTransitoZelbo(VariavelContexto variavel) { imprime(*variavel, GuiaZelbo); }
void ImprimeCertificadoSanitarioTindrel(VariavelContexto variavel) { imprime(*variavel, CertificadoTindrel); }
void ImprimeCertificadoSanitarioCaldrun(VariavelContexto variavel) { imprime(*variavel, CertificadoCaldrun); }
void ImprimeGuiaTransitoTindrel(VariavelContexto variavel) { imprime(*variavel, GuiaTindrel); }
void ImprimeGuiaTransitoCaldrun(VariavelContexto variavel) { imprime(*variavel, GuiaCaldrun); }

} // namespace tarok::printing
