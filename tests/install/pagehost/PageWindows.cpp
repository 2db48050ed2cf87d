/*
 * Turns the columns the page marks for a family into SQL, runs it on the session and puts the rows
 * into a window's queries and fields. The column maps hold an SQL expression for each name;
 * reportSql and selectOf join them into a statement and throw on a name they do not know. load
 * copies the result into a HostQuery, while hostQuery also leaves a source behind so that the
 * query can be opened again. The selected orders must be in key 0 before either fill function is
 * called, because nearly all the SQL reads them from there, and the session must stay open while a
 * window may reopen a query.
 */
#include "PageWindows.h"
#include "tarokdb/StandIn.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>
#include <stdexcept>

using tarok::printing::HostQuery;
using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

namespace {

// Kept in parentheses so that it can follow IN directly. It stands above company, which is built
// from it during the file's initialisation.
const QString selected = QStringLiteral("(SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0)");

QSqlQuery run(QSqlDatabase& session, const QString& sql)
{
    QSqlQuery q(session);
    if (!q.exec(sql))
        throw std::runtime_error(("cannot run: " + sql + ": " + q.lastError().text()).toStdString());
    return q;
}

// The client's `what` of the selected order of lowest (MIN) or highest (MAX) number.
QString clientOf(const char* end, const QString& what)
{
    // The two values go in with a single arg call, so a percent sign inside one is not taken for a
    // place marker.
    return QStringLiteral("(SELECT %1 FROM TAROK_VEN.PEDIDO P2 "
                          "JOIN TAROK_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE "
                          "JOIN TAROK_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C2.ID_ENTIDADE "
                          "WHERE P2.SEQUENCIAL_PEDIDO = (SELECT %2(NUMERO) FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0))")
        .arg(what, QLatin1String(end));
}

QString diversosOr(const QString& what)
{
    // Orders 10 and 12 for clients A and B give 'DIVERSOS'; when both are for A, the row's own
    // client is shown. `what` must be written with the alias EN, which belongs to the subqueries;
    // the ELSE branch stands in the outer query, where the same table is called ENT, so the prefix
    // is rewritten on a copy.
    return QStringLiteral("CASE WHEN %1 <> %2 THEN 'DIVERSOS' ELSE %3 END")
        .arg(clientOf("MIN", what), clientOf("MAX", what), QString(what).replace("EN.", "ENT."));
}

// The report rows' columns as the page's last column says the TAROK host fills them.
const std::map<QString, QString>& reportColumns()
{
    // The expressions use the aliases of reportSql's joins (N, I, PR, P, ENT, E, CG) and mean
    // nothing outside that statement. In NOTAS a single invoice 100 gives "100", while invoices
    // 100 to 104 give "100 a 104"; the cast makes both branches text. In PLACAS the slash is
    // joined to the trailer plates inside COALESCE, so it vanishes with them when they are null.
    static const std::map<QString, QString> columns = {
        {"CIDADE", "E.CIDADE"},
        {"CODIGO_EMPRESA", "P.CODIGO_EMPRESA"},
        {"CONSIGNATARIO", diversosOr("EN.NOME")},
        {"DATA_EMISSAO", "N.DATA_EMISSAO"},
        {"DESCRICAO", "COALESCE(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO)"},
        {"DESTINO", diversosOr("EN.CIDADE || ' - ' || EN.UF")},
        {"EMBALAGEM", "PR.NATUREZA_VOLUME"},
        {"EMBARCADOR", "E.RAZAO_SOCIAL"},
        {"ESTABELECIMENTO_ORIGEM", "E.ESTABELECIMENTO_ORIGEM"},
        {"HORA_LACRE", "CG.HORA_SAIDA"},
        {"MARCA", "COALESCE(N.MARCA, ' ')"},
        {"MEIO_TRANSPORTE", "SUBSTR(CG.DESCRICAO_VEICULO, 1, 100) || ' PLACA: ' || CG.PLACA_VEICULO"},
        {"NATUREZA_VOLUME", "PR.NATUREZA_VOLUME"},
        {"NOME_FANTASIA", "E.FANTASIA"},
        {"NOTAS", "(SELECT CASE WHEN MIN(NUMERO_NOTA) = MAX(NUMERO_NOTA) THEN CAST(MIN(NUMERO_NOTA) AS TEXT) "
                  "ELSE MIN(NUMERO_NOTA) || ' a ' || MAX(NUMERO_NOTA) END FROM TAROK_MAT.NOTA_SAIDA "
                  "WHERE SEQUENCIAL_PEDIDO IN " + selected + " AND SITUACAO IN ('G', 'I'))"},
        {"NUMERO_LACRE", "CG.NUMERO_LACRE"},
        {"NUMERO_VOLUMES", "SUM(I.QUANTIDADE)"},
        {"OBSERVACAO_CERTIFICADO", "P.OBSERVACAO_CERTIFICADO"},
        {"PESO", "SUM(I.PESO)"},
        {"PLACAS", "CG.PLACA_VEICULO || COALESCE('/' || CG.PLACAS_REBOQUE, '')"},
        {"PLACA_VEICULO", "CG.PLACA_VEICULO"},
        {"PONTO_EMBARQUE", "E.CIDADE || ' - ' || E.UF"},
        {"PRODUCAO_VALIDADE_PRODUTO", "CAST(NULL AS TEXT)"},
        {"QUANTIDADE", "SUM(I.QUANTIDADE)"},
        {"REMETENTE", "E.RAZAO_SOCIAL"},
        {"SEQUENCIAL_PEDIDO", "P.SEQUENCIAL_PEDIDO"},
        {"SEQUENCIAL_PRODUTO", "PR.SEQUENCIAL_PRODUTO"},
        {"SIF", "E.SIF"},
        {"SIF_EMPRESA", "E.SIF"},
    };
    return columns;
}

// One a product of each selected order, of its invoices issued or printed, by description.
QString reportSql(const QStringList& columns)
{
    QStringList select;
    for (const QString& c : columns) {
        // A name without an expression stops the run with an error that names it; leaving it out
        // would give the layout a query short of a column.
        const auto it = reportColumns().find(c);
        if (it == reportColumns().end())
            throw std::runtime_error(("the page lists Q_RelatorioFrig." + c + ", which it does not say how to fill")
                                         .toStdString());
        select << it->second + " AS " + c;
    }
    // The sort key is added under a name of its own because the page need not mark DESCRICAO. It
    // comes last, so it does not shift the positions of the requested columns.
    select << QStringLiteral("COALESCE(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO) AS ORDEM");
    // Grouping by order and product merges a product's invoice items: 30 and 20 of one product in
    // the same order become one row of 50. The load is a LEFT JOIN, so an order without one keeps
    // its rows, with nulls in the CG columns.
    return QStringLiteral("SELECT %1 FROM TAROK_MAT.NOTA_SAIDA N "
                          "JOIN TAROK_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                          "JOIN TAROK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                          "JOIN TAROK_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                          "JOIN TAROK_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                          "JOIN TAROK_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = C.ID_ENTIDADE "
                          "JOIN TAROK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                          "LEFT JOIN TAROK_VEN.CARGA CG ON CG.SEQUENCIAL_CARGA = P.SEQUENCIAL_CARGA "
                          "WHERE N.SEQUENCIAL_PEDIDO IN %2 AND N.SITUACAO IN ('G', 'I') "
                          "GROUP BY P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO ORDER BY ORDEM")
        .arg(select.join(QStringLiteral(", ")), selected);
}

// MIN reduces orders of several companies to one code, as the comparison with = needs. Without
// selected orders it is null and matches no company.
const QString company = QStringLiteral("(SELECT MIN(CODIGO_EMPRESA) FROM TAROK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN %1)")
                            .arg(selected);

// The other queries' columns, each the SQL of its rows (COLUMNS stands for the select list).
struct QuerySql {
    // Must equal a key of the members map in fillCertificateWindow, whose at() throws for any
    // other name.
    const char* query;
    std::map<QString, QString> columns;
    QString from;
};
const std::vector<QuerySql>& otherQueries()
{
    // The order counts: the fill functions take Q_Empresa as entry 0 and Q_Pedidos as entry 1.
    // Q_Pedidos lists all the orders of the loads concerned, not just the selected ones. Q_SIF
    // takes the number from an item's lots and falls back on the company's for an item without
    // lots; UNION and GROUP BY leave each number once.
    static const std::vector<QuerySql> queries = {
        {"Q_Empresa",
         {{"CIDADE", "E.CIDADE || ' - ' || E.UF"}, {"DESCRICAO_CIDADE", "E.CIDADE || ' - ' || E.UF"},
          {"NOME_EMPRESA", "E.RAZAO_SOCIAL"}},
         "FROM TAROK_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = " + company},
        {"Q_Pedidos",
         {{"OBSERVACAO_CERTIFICADO", "P.OBSERVACAO_CERTIFICADO"}, {"SEQUENCIAL_PEDIDO", "P.SEQUENCIAL_PEDIDO"}},
         "FROM TAROK_VEN.PEDIDO P WHERE P.SEQUENCIAL_CARGA IN (SELECT SEQUENCIAL_CARGA FROM TAROK_VEN.PEDIDO "
         "WHERE SEQUENCIAL_PEDIDO IN " + selected + ") ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO"},
        {"Q_SIF",
         {{"SIF", "SIF"}},
         "FROM (SELECT CAST(LE.CODIGO_SIF AS INTEGER) AS SIF FROM TAROK_VEN.ITEM_PEDIDO IP "
         "JOIN TAROK_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
         "JOIN TAROK_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
         "WHERE IP.SEQUENCIAL_PEDIDO IN " + selected + " UNION "
         "SELECT E.SIF FROM TAROK_VEN.ITEM_PEDIDO IP JOIN TAROK_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
         "JOIN TAROK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE IP.SEQUENCIAL_PEDIDO IN " + selected +
         " AND NOT EXISTS (SELECT 1 FROM TAROK_VEN.ITEM_PEDIDO_LOTE X "
         "WHERE X.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)) GROUP BY SIF ORDER BY SIF"},
        {"Q_Verifica_Imprime_Dados",
         {{"IMPRIME_DADOS_CERTIFICADO", "IMPRIME_DADOS_CERTIFICADO"}, {"SOMA_FRETE_NOTA", "SOMA_FRETE_NOTA"}},
         "FROM TAROK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = " + company},
    };
    return queries;
}

// The rows of `sql`, of the columns it selects but those named in `leaveOut`.
void load(HostQuery& query, QSqlDatabase& session, const QString& sql, const QStringList& leaveOut = {})
{
    QSqlQuery q = run(session, sql);
    QStringList columns;
    // Positions of the columns that stay, so that values and names remain in step. For DESCRICAO,
    // ORDEM with ORDEM left out, columns holds DESCRICAO and kept holds 0. Names are upper-cased
    // before the comparison, so leaveOut must be given in capitals.
    QList<int> kept;
    for (int i = 0; i < q.record().count(); ++i)
        if (const QString name = q.record().fieldName(i).toUpper(); !leaveOut.contains(name)) {
            columns << name;
            kept << i;
        }
    std::vector<HostQuery::Row> rows;
    while (q.next()) {
        HostQuery::Row row;
        for (int i : kept)
            row.push_back(q.value(i));
        rows.push_back(std::move(row));
    }
    query.setRows(columns, std::move(rows));
}

// Opened again, the query gives its rows again while it holds the host's text, and runs any
// other text a layout put in it, through the stand-in's dialect step.
void hostQuery(HostQuery& query, QSqlDatabase& session, const QString& sql, const QStringList& leaveOut = {})
{
    // This text is a marker and is never run: finding it unchanged is how the source knows that no
    // layout has replaced the SQL.
    const QStringList hostText{QStringLiteral("-- page-host: ") + query.name()};
    query.SQL = hostText;
    // The source outlives this call, so it keeps its own handle to the same connection instead of
    // the caller's reference. The lambda is mutable because run takes the session as non-const.
    QSqlDatabase s = session;
    query.source = [s, sql, leaveOut, hostText](HostQuery& self) mutable {
        if (self.SQL == hostText) {
            load(self, s, sql, leaveOut);
            return;
        }
        // One text may translate into several statements. The earlier ones are run for their
        // effect and the last supplies the rows, with no column left out, since leaveOut concerns
        // the host's own SQL.
        const QStringList statements = tarokdb::translate(self.SQL.join(QLatin1Char('\n')));
        for (int i = 0; i + 1 < statements.size(); ++i)
            run(s, statements[i]);
        load(self, s, statements.value(statements.size() - 1));
    };
    // The text and the source must both be set before the query is opened.
    query.Open();
}

// With no column marked, the placeholder keeps the statement valid and the row count right: three
// orders give three rows. Callers name NENHUMA in leaveOut, so the layout sees those rows without
// any column.
QString selectOf(const QuerySql& q, const QStringList& columns)
{
    QStringList select;
    for (const QString& c : columns) {
        const auto it = q.columns.find(c);
        if (it == q.columns.end())
            throw std::runtime_error(("the page lists " + QString::fromLatin1(q.query) + "." + c
                                      + ", which it does not say how to fill").toStdString());
        select << it->second + " AS " + c;
    }
    // A query of no column still has its rows.
    if (select.isEmpty())
        select << QStringLiteral("1 AS NENHUMA");
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QLatin1Char(' ') + q.from;
}

QVariant one(QSqlDatabase& session, const QString& sql)
{
    QSqlQuery q = run(session, sql);
    // No row gives an invalid QVariant, which the callers' conversions turn into 0 or an empty
    // string.
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

void fillCertificateWindow(TF_CertificadoInspecao& w, QSqlDatabase& session, const LibraryPage& page,
                           const QString& family)
{
    using W = TF_CertificadoInspecao;
    // ORDEM is needed for sorting alone and is not a column the page marks, so it is kept from the
    // layout.
    hostQuery(w.Q_RelatorioFrig, session, reportSql(page.columnsOf(family, "Q_RelatorioFrig")), {"ORDEM"});
    const std::map<QString, HostQuery W::*> members = {{"Q_Empresa", &W::Q_Empresa}, {"Q_Pedidos", &W::Q_Pedidos},
        {"Q_SIF", &W::Q_SIF}, {"Q_Verifica_Imprime_Dados", &W::Q_Verifica_Imprime_Dados}};
    for (const QuerySql& q : otherQueries())
        hostQuery(w.*(members.at(q.query)), session, selectOf(q, page.columnsOf(family, q.query)), {"NENHUMA"});

    // The grid's selection: the rows of the selected orders among the loads' orders, in key 0's order.
    QSqlQuery loads = run(session, selectOf(otherQueries()[1], {"SEQUENCIAL_PEDIDO"}));
    // Grid rows count from 1 in the order of Q_Pedidos. With loads' orders 7, 5, 9 and key 0
    // holding 9 then 7, the selection is 3, 1. A selected order that belongs to no load is not in
    // the list and adds no row.
    QList<qint64> loadOrders;
    while (loads.next())
        loadOrders << loads.value(0).toLongLong();
    QSqlQuery key = run(session, "SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY ROWID");
    while (key.next())
        if (const int at = int(loadOrders.indexOf(key.value(0).toLongLong())); at >= 0)
            w.DBGrid2.SelectedRows << at + 1;

    // An empty table gives 1, as COALESCE turns the null maximum into 0.
    w.NumeroDocumento = one(session, "SELECT COALESCE(MAX(NUMERO_DOCUMENTO), 0) + 1 FROM TAROK_PCP.LOTE_ENTRADA").toInt();
    // Counted from the grid, so it has to come after the selection above.
    w.QuantidadePedidos = w.DBGrid2.SelectedRowsCount();
    w.VarianteLayout = 0;
    w.Diversos = false;
    w.DiversosVerificado = false;
    // An aggregate without GROUP BY returns one row even over nothing, so next() needs no test;
    // null sums then read as 0.
    QSqlQuery totals = run(session, "SELECT SUM(QUANTIDADE), SUM(PESO) FROM (" + reportSql({"QUANTIDADE", "PESO"}) + ")");
    totals.next();
    w.TotalQuantidadeRodape = totals.value(0).toDouble();
    w.TotalPesoRodape = totals.value(1).toDouble();
    // The first order as inserted into key 0, which need not be the lowest number that clientOf
    // looks for.
    const QString first = "(SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY ROWID LIMIT 1)";
    const QString client = "FROM TAROK_VEN.PEDIDO P JOIN TAROK_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                           "JOIN TAROK_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE WHERE P.SEQUENCIAL_PEDIDO = " + first;
    w.ConsignatarioInicial = one(session, "SELECT EN.NOME " + client).toString();
    w.DestinoInicial = one(session, "SELECT EN.CIDADE || ' - ' || EN.UF " + client).toString();
    w.Q_RelatorioFrig.First();
}

void fillStandaloneWindow(TF_CertificadoInspecaoAvulsa& w, QSqlDatabase& session, const LibraryPage& page)
{
    // The work table's rows: the report rows of the selected orders.
    const QStringList items = page.columnsOf("standalone", "Q_Certificado_Avulsa");
    // Each work table column and the report column that feeds it. A marked column not listed here
    // makes at() throw.
    const std::map<QString, QString> fromReport = {
        {"DESCRICAO", "DESCRICAO"}, {"NATUREZA", "NATUREZA_VOLUME"}, {"PESO", "PESO"}, {"VOLUME", "QUANTIDADE"}};
    QStringList select, needed;
    for (const QString& c : items) {
        select << fromReport.at(c) + " AS " + c;
        needed << fromReport.at(c);
    }
    // A name repeated in the inner select would be ambiguous to the outer one.
    needed.removeDuplicates();
    // VOLUME, for example, is read as QUANTIDADE AS VOLUME over the report rows. The outer select
    // names its columns, so ORDEM drops out by itself. At least one column must be marked, as
    // there is no placeholder here. The rows are loaded directly, without the marker text or
    // source that hostQuery sets.
    load(w.Q_Certificado_Avulsa, session, "SELECT " + select.join(", ") + " FROM (" + reportSql(needed) + ")");
    w.Q_Certificado_Avulsa.First();
    hostQuery(w.Q_Empresa, session, selectOf(otherQueries()[0], page.columnsOf("standalone", "Q_Empresa")), {"NENHUMA"});

    using W = TF_CertificadoInspecaoAvulsa;
    // The page names edits by text; one outside Edit1 to Edit15 makes at() throw.
    const std::map<QString, tarok::printing::TEdit W::*> edits = {{"Edit1", &W::Edit1}, {"Edit2", &W::Edit2},
        {"Edit3", &W::Edit3}, {"Edit4", &W::Edit4}, {"Edit5", &W::Edit5}, {"Edit6", &W::Edit6}, {"Edit7", &W::Edit7},
        {"Edit8", &W::Edit8}, {"Edit9", &W::Edit9}, {"Edit10", &W::Edit10}, {"Edit11", &W::Edit11},
        {"Edit12", &W::Edit12}, {"Edit13", &W::Edit13}, {"Edit14", &W::Edit14}, {"Edit15", &W::Edit15}};
    QStringList typedColumns;
    // Column i of the select belongs to typedEdits[i], and the last loop relies on it, so repeated
    // columns stay in.
    for (const auto& [edit, column] : page.typedEdits)
        typedColumns << column;
    QSqlQuery first = run(session, reportSql(typedColumns) + " LIMIT 1");
    // Orders without report rows type nothing: the window keeps its design.
    if (!first.next())
        return;
    // The order matters: clearing first leaves edits the page does not mention empty, design texts
    // go in next, and typed values come last, so they win for an edit in both lists.
    for (auto& [name, edit] : edits)
        (w.*edit).Text.clear();
    for (const auto& [edit, text] : page.designEdits)
        (w.*(edits.at(edit))).Text = text;
    // Read by position: for Edit1 with DESTINO and Edit3 with SIF, value 0 goes to Edit1 and value
    // 1 to Edit3. A null becomes an empty text.
    for (int i = 0; i < int(page.typedEdits.size()); ++i)
        (w.*(edits.at(page.typedEdits[i].first))).Text = first.value(i).toString();
}
