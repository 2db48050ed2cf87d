// The Pemrin transit guide: report rows regrouped by product and order, the observation
// in the last lines of a body whose items leave exactly that room, then 'X' lines.
#include "frame/Rotinas.h"
#include "printing/Ambiente.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/midsize/ProcedimentoMedio.h"

namespace tarok::printing {

using namespace medio;

// The inner SELECT groups by product, order, company, vehicle, issue date and composition row, so
// a product with several rows in COMPOSICAO_CERTIFICADO gives one line for each. A MIN and MAX
// pair shows whether a group holds a single consignee or address: the outer DECODE prints the
// value when both are equal, else 'DIVERSOS'. The note numbers use OVER(), so NOTAS spans the
// whole report: 101 to 105 prints "101 a 105". PERCENTUAL shares the weight, 200 at 30 giving 60;
// null or zero keeps it whole. The orders come from CLAUSULA_IN under CHAVE 0, which must be
// filled before the query opens.
QString SqlRelatorioPorProduto()
{
    // Built at the first call and kept. The join puts one blank between the list entries; literals
    // continued inside one entry get none, so each continuation starts with its own.
    static const QString sql = QStringList{
        QStringLiteral("SELECT TMP.*"),
        QStringLiteral(", DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS"),
        QStringLiteral(", DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO"),
        QStringLiteral(", DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO"),
        QStringLiteral(", DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO"),
        QStringLiteral("FROM (SELECT"),
        QStringLiteral("DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO"),
        QStringLiteral(", PROD.ESPECIE_VOLUME NATUREZA_VOLUME"),
        QStringLiteral(", EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE"),
        QStringLiteral(", EMPRESA.CIDADE"),
        QStringLiteral(", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM"),
        QStringLiteral(", EMPRESA.RAZAO_SOCIAL REMETENTE"),
        QStringLiteral(", MAX(NVL(NOTA.MARCA, ' ')) MARCA"),
        QStringLiteral(", MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI"),
        QStringLiteral(", MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM"),
        QStringLiteral(", EMPRESA.ESTABELECIMENTO_ORIGEM"),
        QStringLiteral(", EMPRESA.RAZAO_SOCIAL EMBARCADOR"),
        QStringLiteral(", SUBSTR(TAROK_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE"),
        QStringLiteral(", ROMANEIO.PLACA_VEICULO"),
        QStringLiteral(", MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI"),
        QStringLiteral(", MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM"),
        QStringLiteral(", MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI"),
        QStringLiteral(", MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM"),
        QStringLiteral(", TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE"),
        QStringLiteral(", ROMANEIO.NUMERO_LACRE"),
        QStringLiteral(", MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI"),
        QStringLiteral(", MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM"),
        QStringLiteral(", DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE"),
        QStringLiteral(", DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO"),
        QStringLiteral(", COUNT(*) OVER() QUANTIDADE_TOTAL"),
        QStringLiteral(", SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL"),
        QStringLiteral(", NOTA.DATA_EMISSAO"),
        QStringLiteral(", EMPRESA.SIF"),
        QStringLiteral(", PROD.SEQUENCIAL_PRODUTO"),
        QStringLiteral(", PED.SEQUENCIAL_PEDIDO"),
        QStringLiteral(", PROD.CODIGO_PRODUTO"),
        QStringLiteral("FROM TAROK_MAT.NOTA_SAIDA NOTA, TAROK_FIN.CLIENTE, TAROK_FIS.EMPRESA, TAROK_VEN.ROMANEIO,"
                       " TAROK_VEN.ITEM_SAIDA_PRODUTO ITEM, TAROK_VEN.PRODUTO PROD, TAROK_VEN.PEDIDO PED,"
                       " TAROK_VEN.COMPOSICAO_CERTIFICADO C"),
        QStringLiteral("WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE"),
        QStringLiteral("AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA"),
        QStringLiteral("AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"),
        QStringLiteral("AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"),
        QStringLiteral("AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)"),
        QStringLiteral("AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE=0)"),
        QStringLiteral("AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')"),
        QStringLiteral("GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME,"
                       " PROD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, EMPRESA.CIDADE||' - '||EMPRESA.UF, EMPRESA.CIDADE,"
                       " EMPRESA.ENDERECO||' '||EMPRESA.NUMERO, EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM,"
                       " EMPRESA.RAZAO_SOCIAL, ROMANEIO.NUMERO_LACRE, ROMANEIO.DATA_SAIDA, ROMANEIO.CODIGO_VEICULO,"
                       " ROMANEIO.PLACA_VEICULO, NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO, EMPRESA.SIF, C.QUANTIDADE,"
                       " C.PERCENTUAL, C.DESCRICAO"),
        QStringLiteral(") TMP"),
        QStringLiteral("ORDER BY CODIGO_PRODUTO"),
    }.join(QLatin1Char(' '));
    return sql;
}

// Replaces the statement and rows of the query passed in, so whatever reads it afterwards finds
// only the columns of this SELECT.
void ReabreRelatorioPorProduto(HostQuery& relatorio)
{
    relatorio.Close();
    // The next line appends, so the former statement has to go first.
    relatorio.SQL.clear();
    relatorio.SQL << SqlRelatorioPorProduto();
    relatorio.Open();
}

namespace {

// First body line and number of body lines: 12 + 15 = 27, the line where the data block starts.
constexpr int F = 12;
constexpr int N = 15;
// Characters in one observation slice, and also the length of the '*' line that opens the text, so
// that line fills exactly the first slice.
constexpr int Largura = 126;
constexpr int F64 = 64;
constexpr int F16 = 16;

// Values go by position and must follow the field order of ConstantesMedias. The item loop repeats
// columns 5, 76, 96 and 115 as literals; a column moved here has to be moved there too.
const ConstantesMedias Guia{&Contexto::RDprint2, F, N, 5, 76, 15, 96, 9, 115,
                            "QUANTIDADE", "NATUREZA_VOLUME", 0, F64, F64, {}, 0, 0, F64, 74, 5, F16};

// The observation: a line of '*', then "Obs:" and the memo text; used up slice by slice,
// and once used up every further slice is a line of 'X'.
class ObservacaoReservada {
public:
    explicit ObservacaoReservada(const QString& memo) : m_memo(frame::Trim(memo)) { compoe(); }

    // Rounds up to whole slices. A memo of 50 characters makes 126 + 4 + 50 = 180, so (180 + 125)
    // / 126 = 2 lines; 123 characters make 253 and need 3. It counts the full text, not what is
    // left, so slices already taken do not change the result.
    int linhasReservadas() const
    {
        if (m_memo.isEmpty())
            return 0;
        const int n = int(composta().size());
        return (n + Largura - 1) / Largura;
    }
    // Puts the text back to its start, whatever was already taken from it.
    void compoe() { m_texto = composta(); }
    QString proximaFatia(Contexto& c)
    {
        // Fills up a short last slice and, when nothing is left, makes a whole line of 'X'. The
        // 50-character memo ends as "Obs:", the memo and 72 'X'.
        if (m_texto.size() < Largura)
            m_texto += frame::RepeteTexto(QStringLiteral("X"), Largura - int(m_texto.size()));
        const QString fatia = RetiraQuebrasLinha(c, frame::Trim(m_texto.left(Largura)));
        // Removes the full width, not the length of the trimmed slice, so blanks trimmed off do
        // not shift the next cut.
        m_texto.remove(0, Largura);
        return fatia;
    }

private:
    QString composta() const
    {
        return frame::RepeteTexto(QStringLiteral("*"), Largura) + QStringLiteral("Obs:") + m_memo;
    }
    QString m_memo;
    QString m_texto;
};

} // namespace

void ImprimeGuiaTransitoPemrin(VariavelContexto variavel)
{
    Contexto& c = *variavel;
    ObservacaoReservada observacao(c.Memo1.Text());
    const int reservadas = observacao.linhasReservadas();
    const QString memo = frame::Trim(c.Memo1.Text());

    HostQuery& q = c.Q_RelatorioFrig;
    // Must come before the first-row values and the field handles below, which belong to the
    // regrouped rows.
    ReabreRelatorioPorProduto(q);
    q.First();
    const QString consignatario = EditOuColuna(c, c.edit_consignatario, "CONSIGNATARIO");
    const QDate data = EmissaoOu(c, Hoje());
    RemetenteEmbarcador inicio = PalavraPlanta(c);
    // With planta set, the names from PalavraPlanta stand and the operator's two edits are not
    // consulted here.
    if (!inicio.planta) {
        inicio.remetente = EditOuColuna(c, c.edit_remetente, "REMETENTE");
        inicio.embarcador = EditOuColuna(c, c.edit_embarcador, "EMBARCADOR");
    }

    ImpressaoMedia m(c, Guia);
    // Captures locals by reference, so it may only run while this function does. Consignee, date,
    // sender and shipper are fixed from the set-up, whereas each Campo call reads the row the
    // query is on when the block prints.
    m.blocoDados = [&](ImpressaoMedia& m) {
        const QString sif = Campo(c, "SIF");
        m.imp(27, 18, Campo(c, "NOTAS"));
        m.imp(27, 58, c.edSerie.Text);
        m.imp(27, 76, FormataPeso(m.totalPeso()));
        m.imp(27, 96, FormataQuantidade(m.totalQuantidade(), 9));
        m.imp(27, 122, Graus(c));
        m.imp(29, 28, Split(c, c.edtPontoEmbarque, Campo(c, "PONTO_EMBARQUE")));
        m.imp(29, 84, Split(c, c.edtRemetente, inicio.remetente));
        m.imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
        m.imp(31, 84, DiversosOu(c, consignatario));
        const QString origem = Campo(c, "ESTABELECIMENTO_ORIGEM");
        // An empty origin column falls back to "S.I.F " and the SIF number.
        m.imp(32, 35, Split(c, c.edtEstabelecimentoOrigem, !origem.isEmpty() ? origem : QStringLiteral("S.I.F ") + sif));
        m.imp(32, 86, Split(c, c.edtEmbarcador, inicio.embarcador));
        m.imp(34, 33, Campo(c, "MEIO_TRANSPORTE"));
        if (c.Diversos)
            m.imp(34, 86, QStringLiteral("DIVERSOS"));
        else
            m.imp(34, 84, Campo(c, "DESTINO"));
        m.imp(35, 35, HoraLacreSempre(c));
        m.imp(35, 84, Campo(c, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + sif);
        if (c.edVias.Value() > 0)
            m.imp(37, 74, Vias(c));
        m.imp(39, 72, Campo(c, "CIDADE"));
        m.impData(39, data, 98, 110, 128, 4, F16);
    };

    const HostQuery::Field fPeso = q.FieldByName(QStringLiteral("PESO"));
    const HostQuery::Field fQuantidade = q.FieldByName(QStringLiteral("QUANTIDADE"));
    while (!q.Eof()) {
        // Stands before the row is printed or summed, so a page closed here does not count it,
        // although the query is already on that row.
        m.testaPagina();
        m.impAqui(5, q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        m.impAqui(76, FormataPeso(fPeso.AsFloat()));
        m.impAqui(96, FormataQuantidade(fQuantidade.AsFloat(), 9));
        m.impAqui(115, q.FieldByName(QStringLiteral("NATUREZA_VOLUME")).AsString());
        m.itens.quantidade += fQuantidade.AsFloat();
        m.itens.peso += fPeso.AsFloat();
        m.avanca();
        if (reservadas > 0 && m.linha() - F == N - reservadas) {
            for (int i = 0; i < reservadas; ++i) {
                m.impAqui(5, observacao.proximaFatia(c));
                m.avanca();
            }
            // Rewinds the text so the next full page carries the whole observation again, as does
            // the closing loop below.
            observacao.compoe();
        }
        q.Next();
        AtualizaConsignatarioDestino(c);
    }

    // Without a memo, a single line of 74 '*' marks the end of the items, provided a line is free
    // and the page already holds something.
    if (memo.isEmpty() && m.linha() - F < N && m.linha() != F) {
        m.impAqui(5, frame::RepeteCaractere(QLatin1Char('*'), 74), F16);
        m.avanca();
    }
    while (memo.size() >= 2 && m.linha() - F < N) {
        m.impAqui(5, observacao.proximaFatia(c));
        m.avanca();
    }
    m.fechamento();
}

} // namespace tarok::printing
