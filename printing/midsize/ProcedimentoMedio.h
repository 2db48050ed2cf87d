#pragma once
#include "printing/MecanicaImpressao.h"
#include <QDate>

// The procedure the mid-size layouts share, with one table row of constants a layout:
// the item loop with per-page totals, a data block before every page break and at the
// end, the page-break mark, one filler line, and the observation variants.
namespace tarok::printing::medio {

// Font set "none": the text goes through Imp in the component's default font set.
constexpr int FontePadrao = -1;

struct ConstantesMedias {
    dotmatrix::TRDprint Contexto::*relatorio;
    int linhaInicial;  // F
    int itensPorPagina; // N
    int colDescricao, colPeso, larguraPeso, colQuantidade, larguraQuantidade, colNatureza;
    const char* campoQuantidade = "QUANTIDADE";
    const char* campoNatureza = "NATUREZA_VOLUME";
    int larguraDescricao = 0;        // 0: the whole description
    int fonteDescricao = 64;
    int fonteNumeros = 64;           // weight, quantity and nature
    QString marca;                   // empty: no page-break mark
    int colMarca = 0;
    int deslocamentoLinhaMarca = 0;  // 0: the last item's line; 1: the line after it
    int fonteMarca = 64;
    int larguraEnchimento = 0, colEnchimento = 0, fonteEnchimento = 16;
};

// Where the run stands when a data block prints; some blocks place a field by it.
enum class Fase { Itens, Enchimento, Observacao, Fechamento };

class ImpressaoMedia {
public:
    ImpressaoMedia(Contexto& contexto, const ConstantesMedias& constantes);
    ImpressaoMedia(const ImpressaoMedia&) = delete;
    ImpressaoMedia& operator=(const ImpressaoMedia&) = delete;

    std::function<void(ImpressaoMedia&)> blocoDados;

    Contexto& c;
    const ConstantesMedias& k;
    dotmatrix::TRDprint& r;
    ImpressaoItens itens; // current line, page totals, last item line, the break
    Fase fase = Fase::Itens;

    int linha() const { return itens.linhaAtual; }
    double totalPeso() const { return itens.peso; }
    double totalQuantidade() const { return itens.quantidade; }

    void imp(int linha, int coluna, const QString& texto, int fonte = 64);
    void impAqui(int coluna, const QString& texto, int fonte = 64) { imp(linha(), coluna, texto, fonte); }
    // Only a text that is there (the seal time prints nothing when it is 0).
    void impSeHouver(int linha, int coluna, const QString& texto, int fonte = 64)
    {
        if (!texto.isEmpty())
            imp(linha, coluna, texto, fonte);
    }
    // The date line: day "DD", the month's name, and the year in `digitosAno` digits.
    void impData(int linha, const QDate& data, int colDia, int colMes, int colAno, int digitosAno, int fonte = 64);
    void avanca() { ++itens.linhaAtual; }
    void testaPagina() { itens.testaPagina(); }

    // Steps of the shared procedure.
    void imprimeItens();
    void enchimento(bool haObservacao);
    // Slice k of width W is printed when the measured length exceeds (k-1)*W (1 for the
    // first), at most `maximo` slices, cut from `texto`. Returns the slices printed.
    int fatias(int medido, const QString& texto, int largura, int maximo, int coluna, int fonte);
    // Slices of 126 until the rest, trimmed, is empty.
    void fatiasAteOFim(const QString& texto, int coluna, int fonte);
    // The memo's lines, "OBS:" on the first and at the top of every page.
    void linhasMemo(const QStringList& linhas, int colRotulo, int colTexto, int fonte,
                    const std::function<QString(const QString&)>& formata);
    void fechamento();
};

// --- Values the data blocks print -------------------------------------------

QString Campo(const Contexto& c, const char* coluna);
QString Primeiros(const QString& texto, int n);
// The edit as typed when it holds more than blanks, else the row's column.
QString EditOuColuna(const Contexto& c, const TEdit& edit, const char* coluna);
QString DiversosOu(const Contexto& c, const QString& valor);
QString DestinoOuDiversos(const Contexto& c);
// Split while CheckBox2 is checked, the edit as it is, else the computed value.
QString Split(const Contexto& c, const TEdit& edit, const QString& valor);
QString HoraLacreSempre(const Contexto& c);
// NUMERO_LACRE, " / S.I.F " and SIF of the current row.
QString LacreComSif(const Contexto& c);
QString Dia(const QDate& d);
QString Ano2(const QDate& d);
QString Ano4(const QDate& d);
QString Mes(const QDate& d);
QDate DataDe(double diaContado);
// The emission date edit when it holds a date, else the given fallback.
QDate EmissaoOu(const Contexto& c, const QDate& alternativa);

// Billing date of the first report row's company; today when the query gives no row or
// fails (the failure goes to the statement trace). With `usaValor` false a row gives the
// first row's DATA_EMISSAO instead of the function's value.
QDate DataFaturamento(const Contexto& c, bool usaValor);

// The memo lent the first row's order observation for the run; returns the memo's text
// as it was before.
QString EstendeMemo(Contexto& c);

// The values a layout takes once at the start of its run, from the first report row and the
// operator's edits.
struct Inicio {
    QString consignatario, remetente, embarcador;
    QDate emissao;
    QString observacao;   // Observacao::DoPedido
    QString memoGuardado; // Observacao::EstendeMemo
};

// What a layout's start reads. Each party is the edit as typed when it holds more than
// blanks, else the row's column; the emission date is the edit's when it holds one.
struct RegraInicio {
    enum class Observacao {
        Nenhuma,
        EstendeMemo, // the memo lent the row's order observation (EstendeMemo)
        DoPedido,    // Trim(memo + " " + the order's observation), the memo untouched
    };
    const char* colunaEmbarcador = "EMBARCADOR"; // nullptr: no shipper taken
    bool consignatarioAparado = false;           // the typed consignee trimmed
    bool emissaoFaturada = false;                // the fallback: billing date, else DATA_EMISSAO
    Observacao observacao = Observacao::Nenhuma;
};
Inicio LeInicio(Contexto& c, const RegraInicio& regra);

struct RemetenteEmbarcador {
    QString remetente, embarcador;
    bool planta = false; // the plant word matched
};
// When the first row's REMETENTE is the plant word: the legal name of the configured
// company and the firm's text.
RemetenteEmbarcador PalavraPlanta(const Contexto& c);

} // namespace tarok::printing::medio
