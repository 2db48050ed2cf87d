#pragma once
#include "printing/CertificadoInspecao.h"
#include <QString>
#include <functional>

// The pieces every layout is built from: the row hook, the edibility probe, the
// lot-document update, the item loop with page totals and breaks, the observation
// variants, filler lines and the fields of the footer data block.
namespace tarok::printing {

using Contexto = TF_CertificadoInspecao;

// --- Shared routines -------------------------------------------------------

void AtualizaConsignatarioDestino(Contexto& contexto);
QString RetiraQuebrasLinha(Contexto& contexto, const QString& texto);
QString RetiraQuebrasLinhaAvulsa(TF_CertificadoInspecaoAvulsa& contexto, const QString& texto);

// "calculo_faturamento" equals "METODO_C"; read anew at every call.
bool MetodoC();

// Compact form over the orders in key 0; the tag goes into the first line.
// True when edible; no row: the error box and the silent abort.
bool VerificaComestivel(const QString& tagPrg);
// Full-page form over the order of the report row the host left the query on.
bool VerificaComestivelPedido(Contexto& contexto, const QString& tagSelect = {});

// The report query closed, its SQL text replaced line by line, and opened again.
void ReabreComSQL(HostQuery& consulta, const QStringList& linhas);

// "G" for the transit guide (item 0), "C" for any other item or none.
QString TipoDocumento(const Contexto& contexto);

struct FormaLote {
    QString linha2 = QStringLiteral("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA");
    QString linha15 = QStringLiteral("   UPDATE TAROK_PCP.LOTE_ENTRADA");
    static FormaLote comTag6111()
    {
        return {QStringLiteral("FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA"),
                QStringLiteral("   UPDATE TAROK_PCP.LOTE_ENTRADA")};
    }
};
// Compact form: the lots of every order in key 0, once per print.
void AtualizaDocumentoLote(Contexto& contexto, const FormaLote& forma = {});
// Full-page form: the lots of the current report row's order and product.
void AtualizaDocumentoLoteItem(Contexto& contexto, const FormaLote& forma = {});

// --- Item loop ------------------------------------------------------------

struct GeometriaItens {
    int linhaInicial = 0;
    int itensPorPagina = 0; // 0: the page never breaks
    int colDescricao = 0;
    int colPeso = 0;
    int colQuantidade = 0;
    int larguraQuantidade = 9;
    int colNatureza = 0;
    quint16 fonte = 64;
};

// Weight ",0.000" right-aligned in 15; quantity ",0.00" right-aligned in the width.
QString FormataPeso(double peso);
QString FormataQuantidade(double quantidade, int largura = 9);

// One print's walk over the report rows: current line, page totals, item counter,
// the page-full test and the break. The layout gives its footer and its page mark.
class ImpressaoItens {
public:
    ImpressaoItens(Contexto& contexto, dotmatrix::TRDprint& relatorio, GeometriaItens geometria);

    std::function<void()> rodape;      // the footer data block of a page
    std::function<void()> marcaQuebra; // printed after the footer, before the new page

    Contexto& contexto;
    dotmatrix::TRDprint& relatorio;
    GeometriaItens g;
    int linhaAtual;
    double quantidade = 0;
    double peso = 0;
    int itensImpressos = 0;
    int ultimaLinhaItem = 0; // line of the last printed item, for the page marks

    // Full once the body lines are used up; a layout whose items take two lines may pass the limit.
    bool paginaCheia() const;
    bool noInicioDaPagina() const { return linhaAtual == g.linhaInicial; }
    void quebraPagina();
    void testaPagina(); // breaks when full

    void imprime(int coluna, const QString& texto, quint16 fonte);
    // Item line of the current row.
    void imprimeItem();

    // Steps of the compact loop: test, print, totals, next row, write back, hook, advance.
    void imprimeItens(const QString& consignatarioPrimeiro, const QString& destinoPrimeiro);

    // Separator after the items when the memo has lines or the page is not full;
    // never on a fresh page.
    void separador(bool haObservacao, QChar caractere, int largura, int coluna, quint16 fonte);

    // Observations
    void observacaoLinhasCorpo(const QStringList& linhas, int coluna, quint16 fonte);
    void observacaoFatiasFixas(const QString& texto, int coluna, quint16 fonte);
    // edObsGeral, Memo1 and DBMemo1 trimmed and joined with the separator between them.
    void observacaoFontesJuntas(int largura, int coluna, quint16 fonte, const QString& separador = {});
    // "OBS: " and the text in slices of the width, each padded with '*'.
    void observacaoFatiasPreenchidas(QString texto, int largura, int coluna, quint16 fonte);
    void linhasEnchimento(QChar caractere, int largura, int coluna, quint16 fonte);
};

// --- Footer data block fields ---------------------------------------------

QString Notas(const Contexto& c);
QString Graus(const Contexto& c);
// The transfer-split edit while CheckBox2 is checked, else the row's column.
QString Desdobramento(const Contexto& c, const TEdit& edit, const QString& coluna);
QString Consignatario(const Contexto& c, const QString& valorLayout);
QString Destino(const Contexto& c);
QString Vias(const Contexto& c);
// Empty when the seal time is zero.
QString HoraLacre(const Contexto& c);
QString Coluna(const Contexto& c, const QString& coluna);
// Row observation slices of 82 characters (at most two), each trimmed and unbroken.
QStringList FatiasObservacaoLinha(Contexto& c);

// A column moved by the host's DeslocamentoColuna: the sum saturates at the integer's
// bounds, so a huge shift gives a column the report refuses, never an overflow.
int ColunaDeslocada(int coluna, int deslocamento);

// Q_SIF reopened; for each row, prefix and SIF at the column plus DeslocamentoColuna,
// which grows by 5 a row and is put back afterwards. Returns whether it had rows.
bool ImprimeListaSIF(Contexto& c, dotmatrix::TRDprint& relatorio, int linha, int coluna,
                     const QString& prefixo, quint16 fonte, const std::function<void()>& antes = {});

} // namespace tarok::printing
