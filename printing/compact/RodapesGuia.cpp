// The four guide footers share one shape; each is a table of positions on it.
#include "printing/Ambiente.h"
#include "printing/MecanicaImpressao.h"
#include "frame/Rotinas.h"
#include "printing/TextosCliente.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"

namespace tarok::printing {

namespace {

struct Pos {
    int linha = 0;
    int coluna = 0;
    bool usada() const { return linha > 0; }
};

// A position that depends on "METODO_C".
struct PosMetodo {
    Pos com;
    Pos sem;
    // One position serves both settings, and no argument at all leaves the field unused in both. A
    // {} as second argument of the other constructor prints the field with "METODO_C" only.
    PosMetodo(Pos ambos = {}) : com(ambos), sem(ambos) {}
    PosMetodo(Pos comMetodoC, Pos semMetodoC) : com(comMetodoC), sem(semMetodoC) {}
    Pos em(bool metodoC) const { return metodoC ? com : sem; }
};

enum class Fonte { Desdobramento, Linha, TextoPlanta };
enum class Origem { DesdobramentoOuSIFSemMetodoC, LinhaOuPlantaSIF, LinhaOuSIF };

// The tables fill this by position, and many neighbours are of type Pos, so two swapped entries
// still compile. A new member has to be added at the same place in all four tables.
struct DescricaoRodapeGuia {
    bool totaisComMetodoC; // with "METODO_C" the page totals are first copied from the running ones
    Pos notas, serie, peso, quantidade, graus;
    Pos pontoEmbarque;
    Fonte fontePontoEmbarque;
    Pos remetente;
    Fonte fonteRemetente;
    Pos marca;
    Fonte fonteMarca;
    Pos consignatario;
    Pos origem;
    Origem fonteOrigem;
    // When false, the three SIF list members after it are not read, which is why SemDados and
    // Velmar give them as 0 and {}.
    bool listaSIF;
    int linhaSIF;
    Pos rotuloSIFMetodoC;  // "S.I.F." before the list with "METODO_C"
    int colunaSIFMetodoC;  // list start with "METODO_C"; 52 without
    Pos embarcador;
    Fonte fonteEmbarcador;
    Pos meioTransporte, destino;
    Pos horaLacreLinha;    // the row's HORA_LACRE
    Pos horaLacre;         // the seal time edit
    Pos numeroLacre;
    bool lacreComSIF;
    PosMetodo vias;
    PosMetodo observacao1, observacao2; // used only with "METODO_C"
    PosMetodo cidade, dia, mes, ano;
    bool anoDoisDigitos;
};

constexpr quint16 F64 = 64;
constexpr quint16 F16 = 16;

const DescricaoRodapeGuia Welnor{
    true, {23, 25}, {23, 55}, {23, 71}, {23, 92}, {23, 107},
    {24, 31}, Fonte::Desdobramento, {24, 95}, Fonte::Desdobramento, {25, 28}, Fonte::Desdobramento,
    {25, 98}, {26, 39}, Origem::DesdobramentoOuSIFSemMetodoC,
    true, 26, {26, 45}, 50,
    {26, 97}, Fonte::Desdobramento, {27, 30}, {27, 92}, {}, {28, 40}, {28, 96}, false,
    PosMetodo({29, 80}, {29, 75}), PosMetodo({30, 15}, {}), PosMetodo({31, 15}, {}),
    PosMetodo({32, 25}, {33, 45}), PosMetodo({32, 77}, {33, 86}), PosMetodo({32, 95}, {33, 96}),
    PosMetodo({32, 126}, {34, 125}), false};

const DescricaoRodapeGuia Sorvane{
    true, {23, 25}, {23, 49}, {23, 71}, {23, 92}, {23, 107},
    {26, 31}, Fonte::Desdobramento, {26, 95}, Fonte::Desdobramento, {27, 28}, Fonte::Desdobramento,
    {27, 98}, {28, 39}, Origem::DesdobramentoOuSIFSemMetodoC,
    true, 28, {28, 52}, 58,
    {28, 97}, Fonte::Desdobramento, {29, 30}, {29, 92}, {}, {31, 40}, {30, 96}, false,
    PosMetodo({31, 80}, {32, 75}), PosMetodo({32, 15}, {}), PosMetodo({33, 15}, {}),
    PosMetodo({34, 45}, {33, 45}), PosMetodo({34, 90}, {33, 86}), PosMetodo({34, 100}, {33, 96}),
    PosMetodo({34, 130}, {34, 125}), false};

const DescricaoRodapeGuia SemDados{
    false, {22, 25}, {22, 49}, {22, 71}, {22, 92}, {22, 107},
    {25, 31}, Fonte::Linha, {25, 95}, Fonte::Linha, {26, 31}, Fonte::TextoPlanta,
    {26, 95}, {28, 31}, Origem::LinhaOuPlantaSIF,
    false, 0, {}, 0,
    {28, 95}, Fonte::Linha, {29, 30}, {29, 95}, {30, 40}, {31, 40}, {31, 96}, true,
    PosMetodo({33, 71}), PosMetodo(), PosMetodo(),
    PosMetodo({36, 48}), PosMetodo({36, 92}), PosMetodo({36, 104}), PosMetodo({36, 134}), true};

const DescricaoRodapeGuia Velmar{
    false, {27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116},
    {29, 40}, Fonte::Linha, {29, 104}, Fonte::Linha, {30, 40}, Fonte::Desdobramento,
    {30, 104}, {31, 40}, Origem::LinhaOuSIF,
    false, 0, {}, 0,
    {31, 104}, Fonte::Linha, {32, 39}, {32, 104}, {33, 49}, {33, 49}, {33, 105}, true,
    PosMetodo({34, 89}), PosMetodo(), PosMetodo(),
    PosMetodo({40, 49}), PosMetodo({40, 99}), PosMetodo({40, 113}), PosMetodo({40, 143}), true};

// For TextoPlanta both `edit` and `coluna` are ignored.
QString valor(const Contexto& c, Fonte fonte, const TEdit& edit, const QString& coluna)
{
    switch (fonte) {
    case Fonte::Desdobramento: return Desdobramento(c, edit, coluna);
    case Fonte::Linha: return Coluna(c, coluna);
    case Fonte::TextoPlanta: return TextosCliente::carrega().TextoPlantaSorvane;
    }
    return {};
}

// Prints one footer at fixed lines from the row the query stands on, the edits and the context
// totals. Fields a table leaves unused are still evaluated; `imp` drops them at the end.
void imprimeRodapeGuia(Contexto& c, const DescricaoRodapeGuia& d)
{
    const bool metodoC = MetodoC();
    dotmatrix::TRDprint& r = c.RDprint1;
    // The context's shift is applied to the column only, so table lines are final while columns
    // are not.
    auto imp = [&](Pos p, const QString& texto, quint16 fonte = F64) {
        if (p.usada())
            r.ImpF(p.linha, ColunaDeslocada(p.coluna, c.DeslocamentoColuna), texto, fonte);
    };
    const QString sif = Coluna(c, QStringLiteral("SIF"));

    // Has to come before the weight and quantity are printed, as both read the footer totals. The
    // copy stays in the context afterwards. In the other cases the footer totals are printed as
    // they were already set.
    if (d.totaisComMetodoC && metodoC) {
        c.TotalQuantidadeRodape = c.TotalQuantidade;
        c.TotalPesoRodape = c.TotalPeso;
    }
    imp(d.notas, Notas(c));
    imp(d.serie, c.edSerie.Text);
    imp(d.peso, FormataPeso(c.TotalPesoRodape));
    imp(d.quantidade, FormataQuantidade(c.TotalQuantidadeRodape, 9));
    imp(d.graus, Graus(c));
    imp(d.pontoEmbarque, valor(c, d.fontePontoEmbarque, c.edtPontoEmbarque, QStringLiteral("PONTO_EMBARQUE")));
    imp(d.remetente, valor(c, d.fonteRemetente, c.edtRemetente, QStringLiteral("REMETENTE")));
    imp(d.marca, valor(c, d.fonteMarca, c.edtMarca, QStringLiteral("MARCA")));
    // ConsignatarioInicial is read as it stands, so it has to be filled before the footer is
    // called.
    imp(d.consignatario, Consignatario(c, c.ConsignatarioInicial));

    const QString estabelecimento = Coluna(c, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
    // The three rules differ when the row has no establishment. With SIF 12 and MARCA X the first
    // gives "X - S.I.F 12", the second puts the plant text in place of X, and the third starts
    // directly with " - S.I.F 12".
    switch (d.fonteOrigem) {
    case Origem::DesdobramentoOuSIFSemMetodoC:
        if (c.CheckBox2.Checked)
            imp(d.origem, c.edtEstabelecimentoOrigem.Text);
        else if (!metodoC)
            imp(d.origem, !estabelecimento.isEmpty()
                              ? estabelecimento
                              : Coluna(c, QStringLiteral("MARCA")) + QStringLiteral(" - S.I.F ") + sif);
        break;
    case Origem::LinhaOuPlantaSIF:
        imp(d.origem, !estabelecimento.isEmpty()
                          ? estabelecimento
                          : TextosCliente::carrega().TextoPlantaSorvane + QStringLiteral(" - S.I.F ") + sif);
        break;
    case Origem::LinhaOuSIF:
        imp(d.origem, !estabelecimento.isEmpty() ? estabelecimento : QStringLiteral(" - S.I.F ") + sif);
        break;
    }

    if (d.listaSIF) {
        // The label is passed as a callback, so ImprimeListaSIF decides whether it is printed.
        // Without "METODO_C" there is no label, and commas separate the list from the origin text
        // before it.
        if (metodoC)
            ImprimeListaSIF(c, r, d.linhaSIF, d.colunaSIFMetodoC, QStringLiteral(" "), F64,
                            [&] { imp(d.rotuloSIFMetodoC, QStringLiteral("S.I.F.")); });
        else
            ImprimeListaSIF(c, r, d.linhaSIF, 52, QStringLiteral(","), F64);
    }

    imp(d.embarcador, valor(c, d.fonteEmbarcador, c.edtEmbarcador, QStringLiteral("EMBARCADOR")));
    imp(d.meioTransporte, Coluna(c, QStringLiteral("MEIO_TRANSPORTE")));
    imp(d.destino, Destino(c));
    imp(d.horaLacreLinha, Coluna(c, QStringLiteral("HORA_LACRE")));
    const QString hora = HoraLacre(c);
    // An empty time from the edit is skipped, whereas the row's HORA_LACRE above is passed on even
    // when empty.
    if (!hora.isEmpty())
        imp(d.horaLacre, hora);
    const QString lacre = Coluna(c, QStringLiteral("NUMERO_LACRE"));
    // With the flag set, seal 55 and SIF 12 print as "55 / S.I.F 12".
    imp(d.numeroLacre, d.lacreComSIF ? lacre + QStringLiteral(" / S.I.F ") + sif : lacre);
    imp(d.vias.em(metodoC), Vias(c));
    // Reads `.com` directly because this branch implies "METODO_C". The slice count is checked
    // first, since a short observation may fill one line or none.
    if (metodoC) {
        const QStringList fatias = FatiasObservacaoLinha(c);
        if (!fatias.isEmpty())
            imp(d.observacao1.com, fatias[0]);
        if (fatias.size() > 1)
            imp(d.observacao2.com, fatias[1]);
    }

    // These footers print today's date, not an emission date from an edit. It is read once, so
    // day, month and year belong to the same day even around midnight.
    const QDate hoje = Hoje();
    imp(d.cidade.em(metodoC), frame::AlinhaDireita(Coluna(c, QStringLiteral("CIDADE")), 24), F16);
    imp(d.dia.em(metodoC), QStringLiteral("%1").arg(hoje.day(), 2, 10, QLatin1Char('0')), F16);
    imp(d.mes.em(metodoC), frame::NomeMes(uint8_t(hoje.month())), F16);
    // 2007 gives "07" with anoDoisDigitos and "2007" without; the padding keeps the zero.
    imp(d.ano.em(metodoC),
        d.anoDoisDigitos ? QStringLiteral("%1").arg(hoje.year() % 100, 2, 10, QLatin1Char('0'))
                         : QString::number(hoje.year()),
        F16);
}

} // namespace

// Each entry point only binds a table, so a new guide of this shape needs a table and one such
// line.
void ImprimeRodapeGuiaWelnor(Contexto& c) { imprimeRodapeGuia(c, Welnor); }
void ImprimeRodapeGuiaSorvane(Contexto& c) { imprimeRodapeGuia(c, Sorvane); }
void ImprimeRodapeGuiaSemDados(Contexto& c) { imprimeRodapeGuia(c, SemDados); }
void ImprimeRodapeGuiaVelmar(Contexto& c) { imprimeRodapeGuia(c, Velmar); }

} // namespace tarok::printing
