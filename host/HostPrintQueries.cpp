#include "host/HostPrintQueries.h"
#include "host/StatementText.h"
#include "tarokdb/StandIn.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

using tarok::printing::HostQuery;
using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

namespace tarokhost {

namespace {

// Binds the values to the question marks in list order and runs the statement. The query comes
// back executed but before its first row, so a caller has to call next() before reading a value. A
// failure to prepare or to execute becomes a runtime_error with the driver's text and a short form
// of the statement.
QSqlQuery run(QSqlDatabase& session, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q(session);
    if (!q.prepare(sql))
        throw std::runtime_error(("host query: " + q.lastError().text() + " in: " + tarokhost::statementInBrief(sql)).toStdString());
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw std::runtime_error(("host query: " + q.lastError().text() + " in: " + tarokhost::statementInBrief(sql)).toStdString());
    return q;
}

// The host's report query: one row per product of each selected order, invoices
// issued ('G') or printed ('I'), ordered by description. The stand-in keeps no production
// and validity dates, so that column is empty unless a scenario gives the rows; the package
// kind and volume count stand for EMBALAGEM and NUMERO_VOLUMES.
const char* const RelatorioFrig = R"SQL(
WITH SEL AS (SELECT NUMERO AS PEDIDO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0),
NOTAS_SEL AS (SELECT * FROM TAROK_MAT.NOTA_SAIDA
               WHERE SEQUENCIAL_PEDIDO IN (SELECT PEDIDO FROM SEL) AND SITUACAO IN ('G', 'I')),
FAIXA AS (SELECT CASE WHEN MIN(NUMERO_NOTA) = MAX(NUMERO_NOTA) THEN CAST(MIN(NUMERO_NOTA) AS TEXT)
                      ELSE MIN(NUMERO_NOTA) || ' a ' || MAX(NUMERO_NOTA) END AS NOTAS FROM NOTAS_SEL),
CLI AS (SELECT P.SEQUENCIAL_PEDIDO, EN.NOME, EN.CIDADE || ' - ' || EN.UF AS CIDADE_UF
          FROM TAROK_VEN.PEDIDO P
          JOIN TAROK_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
          JOIN TAROK_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE),
PONTAS AS (SELECT (SELECT NOME FROM CLI WHERE SEQUENCIAL_PEDIDO = (SELECT MIN(PEDIDO) FROM SEL)) AS NOME1,
                  (SELECT NOME FROM CLI WHERE SEQUENCIAL_PEDIDO = (SELECT MAX(PEDIDO) FROM SEL)) AS NOME2,
                  (SELECT CIDADE_UF FROM CLI WHERE SEQUENCIAL_PEDIDO = (SELECT MIN(PEDIDO) FROM SEL)) AS CID1,
                  (SELECT CIDADE_UF FROM CLI WHERE SEQUENCIAL_PEDIDO = (SELECT MAX(PEDIDO) FROM SEL)) AS CID2)
SELECT /*PRG# 247*/ COALESCE(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO) AS DESCRICAO,
       SUM(I.PESO) AS PESO, SUM(I.QUANTIDADE) AS QUANTIDADE, PR.NATUREZA_VOLUME,
       PR.NATUREZA_VOLUME AS EMBALAGEM, SUM(I.QUANTIDADE) AS NUMERO_VOLUMES,
       (SELECT NOTAS FROM FAIXA) AS NOTAS,
       CASE WHEN PONTAS.NOME1 <> PONTAS.NOME2 THEN 'DIVERSOS' ELSE CLI.NOME END AS CONSIGNATARIO,
       CASE WHEN PONTAS.CID1 <> PONTAS.CID2 THEN 'DIVERSOS' ELSE CLI.CIDADE_UF END AS DESTINO,
       E.RAZAO_SOCIAL AS REMETENTE, E.RAZAO_SOCIAL AS EMBARCADOR,
       E.CIDADE || ' - ' || E.UF AS PONTO_EMBARQUE, E.CIDADE AS CIDADE,
       COALESCE(N.MARCA, ' ') AS MARCA, E.ESTABELECIMENTO_ORIGEM, E.SIF, E.SIF AS SIF_EMPRESA,
       E.FANTASIA AS NOME_FANTASIA, E.CODIGO_EMPRESA,
       SUBSTR(CG.DESCRICAO_VEICULO, 1, 100) || ' PLACA: ' || CG.PLACA_VEICULO AS MEIO_TRANSPORTE,
       CG.PLACA_VEICULO,
       CG.PLACA_VEICULO || CASE WHEN CG.PLACAS_REBOQUE IS NULL THEN '' ELSE '/' || CG.PLACAS_REBOQUE END AS PLACAS,
       CG.HORA_SAIDA AS HORA_LACRE, CG.NUMERO_LACRE, N.DATA_EMISSAO, P.OBSERVACAO_CERTIFICADO,
       P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO,
       CAST(NULL AS TEXT) AS PRODUCAO_VALIDADE_PRODUTO
  FROM NOTAS_SEL N
  JOIN TAROK_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  JOIN TAROK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN TAROK_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  JOIN CLI ON CLI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN TAROK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN TAROK_VEN.CARGA CG ON CG.SEQUENCIAL_CARGA = P.SEQUENCIAL_CARGA
  CROSS JOIN PONTAS
 GROUP BY P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO
 ORDER BY DESCRICAO
)SQL";

// Lists all orders of the loads that the selected orders travel on, not just the selected ones:
// with order 5 selected on a load that also carries 6, both rows appear, and selectedOrderRows
// marks only that of 5. An order without a load is not listed, since a NULL load matches nothing
// in IN.
const char* const Pedidos = R"SQL(
SELECT P.SEQUENCIAL_PEDIDO, P.OBSERVACAO_CERTIFICADO
  FROM TAROK_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_CARGA IN (SELECT SEQUENCIAL_CARGA FROM TAROK_VEN.PEDIDO
                               WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0))
 ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO
)SQL";

// Orders of several companies are reduced to the lowest company code: codes 3 and 1 give company
// 1. With no order selected MIN is NULL and the result has no rows.
const char* const Empresa = R"SQL(
SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL AS NOME_EMPRESA, E.CIDADE || ' - ' || E.UF AS CIDADE,
       E.CIDADE || ' - ' || E.UF AS DESCRICAO_CIDADE
  FROM TAROK_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = (SELECT MIN(P.CODIGO_EMPRESA) FROM TAROK_VEN.PEDIDO P
                            WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0))
)SQL";

// Picks the company by the same lowest-code rule as Empresa, so the parameters and the company
// data belong together; a change to one rule has to be made in the other.
const char* const VerificaImprimeDados = R"SQL(
SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA, SOMA_FRETE_NOTA
  FROM TAROK_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = (SELECT MIN(P.CODIGO_EMPRESA) FROM TAROK_VEN.PEDIDO P
                          WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0))
)SQL";

// The plants of the orders' lots, and the ordering company for items without lots.
const char* const Sif = R"SQL(
SELECT DISTINCT SIF FROM (
  SELECT CAST(LE.CODIGO_SIF AS INTEGER) AS SIF
    FROM TAROK_VEN.ITEM_PEDIDO IP
    JOIN TAROK_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
    JOIN TAROK_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
   WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0)
  UNION
  SELECT E.SIF
    FROM TAROK_VEN.ITEM_PEDIDO IP
    JOIN TAROK_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
    JOIN TAROK_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0)
     AND NOT EXISTS (SELECT 1 FROM TAROK_VEN.ITEM_PEDIDO_LOTE IPL
                      WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO))
 ORDER BY SIF
)SQL";

// The standalone window's item rows, from the host's work table.
const char* const CertificadoAvulsa = R"SQL(
SELECT DESCRICAO, PESO, VOLUME, NATUREZA FROM TAROK_VEN.TEMP_CERTIFICADO_AVULSA ORDER BY ROWID
)SQL";

// Declared ahead because runsItsText calls it before its definition. The default for `binds`
// stands here alone, as C++ does not allow it to be repeated at the definition.
void loadResult(HostQuery& query, QSqlDatabase& session, const QString& sql, const QVariantList& binds = {});

// The report query runs whatever text it holds when it is opened: the host's own texts are
// written for the stand-in, a text the library loaded into it is Oracle SQL and goes through
// the stand-in's dialect step as it would reach the server.
void runsItsText(HostQuery& report, QSqlDatabase& session, const QString& hostText)
{
    // The source runs later, when the caller's reference may be gone, so it holds its own
    // QSqlDatabase, a handle that shares the same connection.
    QSqlDatabase s = session;
    report.source = [s, hostText](HostQuery& q) mutable {
        // loadRows splits the host's text at line ends, so joining with the same character gives
        // back exactly that text and the comparison holds. Any edit to the lines sends the text
        // through translate() instead.
        const QString text = q.SQL.join(QLatin1Char('\n'));
        if (text == hostText) {
            loadResult(q, s, text);
            return;
        }
        // One Oracle text can become several statements. Those before the last run for their
        // effect only, and the last one delivers the rows: of three, 0 and 1 are run and 2 is
        // loaded.
        const QStringList statements = tarokdb::translate(text);
        for (int i = 0; i + 1 < statements.size(); ++i)
            run(s, statements[i]);
        loadResult(q, s, statements.value(statements.size() - 1));
    };
}

// The grid's selection: the rows of Q_Pedidos that hold the orders of key 0, in key 0's order.
QList<int> selectedOrderRows(const HostQuery& orders, QSqlDatabase& session)
{
    // With Q_Pedidos holding orders 11, 12 and 13 and key 0 listing 13 then 11, the result is 3,
    // 1. An order that Q_Pedidos does not hold is passed over, and one listed twice under key 0
    // gives its row twice.
    QList<int> rows;
    if (!orders.hasField(QStringLiteral("SEQUENCIAL_PEDIDO")))
        return rows;
    const int column = int(orders.columns().indexOf(QStringLiteral("SEQUENCIAL_PEDIDO")));
    QSqlQuery k = run(session, QStringLiteral("SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY ROWID"));
    while (k.next())
        for (int i = 0; i < int(orders.rows().size()); ++i)
            if (orders.rows()[i].at(column).toLongLong() == k.value(0).toLongLong()) {
                // Row numbers in the selection count from 1, while the index here counts from 0.
                rows << i + 1;
                break;
            }
    return rows;
}

} // namespace

// Stores the text in the query as well as running it, so a source that later reads SQL, as the one
// set by runsItsText does, finds the host's own text there.
void loadRows(HostQuery& query, QSqlDatabase& session, const QString& sql, const QVariantList& binds)
{
    query.SQL = sql.split(QLatin1Char('\n'));
    loadResult(query, session, sql, binds);
}

namespace {

void loadResult(HostQuery& query, QSqlDatabase& session, const QString& sql, const QVariantList& binds)
{
    // A statement that fails throws here, before setRows, so the query keeps the rows it had.
    QSqlQuery q = run(session, sql, binds);
    QStringList columns;
    // The column names come from the statement, not from a row, so an empty result still has them.
    // They are put in upper case because the code here looks columns up by upper-case names.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i).toUpper();
    std::vector<HostQuery::Row> rows;
    while (q.next()) {
        HostQuery::Row row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row.push_back(q.value(i));
        rows.push_back(std::move(row));
    }
    query.setRows(columns, std::move(rows));
}

// The columns of the host's SQL for a query whose rows the scenario gives: a result
// without rows still has them, so a layout reads empty values, not a missing field.
void loadColumns(HostQuery& query, QSqlDatabase& session, const QString& sql)
{
    // The statement is executed for its record alone; no row is fetched, and the query is left
    // with columns and an empty row list.
    const QSqlRecord rec = run(session, sql).record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i)
        columns << rec.fieldName(i).toUpper();
    query.setRows(columns, {});
}

// A query the scenario names keeps the host's columns and takes the scenario's rows later.
void fillQuery(HostQuery& query, QSqlDatabase& session, const QString& sql, const QSet<QString>& given)
{
    // The choice goes by the query's own name(), so `given` has to hold the names exactly as the
    // queries carry them.
    if (given.contains(query.name()))
        loadColumns(query, session, sql);
    else
        loadRows(query, session, sql);
}

} // namespace

// Checks all orders before it touches the table, so a missing one throws while the former
// selection still stands. For 7, 99, 99 with 99 unknown, the message names 99 once. Known orders
// given twice are written twice, in the order given.
void writeSelectedOrders(QSqlDatabase& session, const QList<qint64>& orders)
{
    // A print of an order that does not exist would print an empty page as a success. One
    // statement, prepared once, looks each order up (a list of binds has a limit).
    QSqlQuery known(session);
    if (!known.prepare(QStringLiteral("SELECT 1 FROM TAROK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ?")))
        throw std::runtime_error(("host query: " + known.lastError().text()).toStdString());
    QStringList missing;
    QSet<qint64> named;
    for (qint64 order : orders) {
        known.addBindValue(order);
        if (!known.exec())
            throw std::runtime_error(("host query: " + known.lastError().text()).toStdString());
        if (!known.next() && !named.contains(order)) {
            missing << QString::number(order);
            named << order;
        }
        // Ends the read of this order, so the prepared statement can run again with the next one
        // and holds no open result when the table is changed below.
        known.finish();
    }
    if (!missing.isEmpty())
        throw std::runtime_error(QStringLiteral("no such order in TAROK_VEN.PEDIDO: %1")
                                     .arg(missing.join(QStringLiteral(", ")))
                                     .toStdString());

    // Only key 0 is replaced; rows under other keys stay.
    run(session, QStringLiteral("DELETE FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0"));
    for (qint64 order : orders)
        run(session, QStringLiteral("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?)"), {order});
}

// Expects the selection under key 0 to be written already. Q_Pedidos has to be filled before the
// grid's selection is worked out, since the selection consists of row numbers in it.
void fillCertificateWindow(TF_CertificadoInspecao& w, QSqlDatabase& session, const QSet<QString>& given)
{
    auto fill = [&](HostQuery& q, const char* sql) { fillQuery(q, session, QString::fromUtf8(sql), given); };
    fill(w.Q_RelatorioFrig, RelatorioFrig);
    // The fill above has already run the host's text directly; this source is for later openings,
    // when the query may hold another text.
    runsItsText(w.Q_RelatorioFrig, session, QString::fromUtf8(RelatorioFrig));
    fill(w.Q_Pedidos, Pedidos);
    fill(w.Q_Empresa, Empresa);
    fill(w.Q_Verifica_Imprime_Dados, VerificaImprimeDados);
    if (given.contains(w.Q_SIF.name())) {
        // No source is set in this case, so this function leaves nothing on the query that would
        // put database rows over the scenario's when it is reopened.
        loadColumns(w.Q_SIF, session, QString::fromUtf8(Sif));
    } else {
        // The window's Q_SIF runs its SQL again whenever a footer closes and reopens it.
        QSqlDatabase s = session;
        w.Q_SIF.SQL = QString::fromUtf8(Sif).split(QLatin1Char('\n'));
        w.Q_SIF.source = [s](HostQuery& q) mutable { loadRows(q, s, QString::fromUtf8(Sif)); };
        w.Q_SIF.Open();
    }

    if (!given.contains(QStringLiteral("DBGrid2"))) {
        w.DBGrid2.SelectedRows = selectedOrderRows(w.Q_Pedidos, session);
        // The count is taken from the selection just set, so it has to follow it. When the
        // scenario gives DBGrid2, both values are left alone.
        w.QuantidadePedidos = w.DBGrid2.SelectedRowsCount();
    }
    // The host numbers documents on from the last number written onto a lot.
    QSqlQuery doc = run(session, QStringLiteral("SELECT COALESCE(MAX(NUMERO_DOCUMENTO), 0) + 1 FROM TAROK_PCP.LOTE_ENTRADA"));
    // An aggregate without GROUP BY returns one row even for an empty table, so the result needs
    // no test: no lots give 0 + 1 = 1, and a highest number of 41 gives 42.
    doc.next();
    w.NumeroDocumento = doc.value(0).toInt();
    // Set on each fill, so a window object used before does not carry these values into the next
    // print.
    w.VarianteLayout = 0;
    w.Diversos = false;
    w.DiversosVerificado = false;
    // Leaves the report on its first row, the one from which fillHostFields reads the consignee
    // and destination if it has to fall back on the report.
    w.Q_RelatorioFrig.First();
}

// A field named in `pinned` already has the scenario's value and is not overwritten; the others
// are computed from the report's rows and the first selected order.
void fillHostFields(TF_CertificadoInspecao& w, QSqlDatabase& session, const QSet<QString>& pinned)
{
    const HostQuery& report = w.Q_RelatorioFrig;
    // Walks the stored rows rather than the cursor, so the report's current row does not move.
    // Quantities 10 and 5 give 15; a missing column gives 0, and a row too short to reach the
    // column or a NULL in it adds nothing.
    auto sum = [&](const char* column) {
        const int i = int(report.columns().indexOf(QString::fromLatin1(column)));
        double total = 0;
        for (const HostQuery::Row& row : report.rows())
            if (i >= 0 && i < int(row.size()))
                total += row[i].toDouble();
        return total;
    };
    // Without "METODO_C" the shared footers print these as they find them: the host's
    // totals of the rows it hands over.
    if (!pinned.contains(QStringLiteral("TotalQuantidadeRodape")))
        w.TotalQuantidadeRodape = sum("QUANTIDADE");
    if (!pinned.contains(QStringLiteral("TotalPesoRodape")))
        w.TotalPesoRodape = sum("PESO");

    QString consignee, destination;
    // Takes the first order in the sequence key 0 was written, not the lowest number: with 20
    // chosen before 10, the client of 20 is used. The inner joins pass over an order whose client
    // or entity is not found.
    QSqlQuery first = run(session, QStringLiteral(
        "SELECT EN.NOME, EN.CIDADE || ' - ' || EN.UF FROM TAROK.CLAUSULA_IN K "
        "JOIN TAROK_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = K.NUMERO "
        "JOIN TAROK_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "JOIN TAROK_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE "
        "WHERE K.CHAVE = 0 ORDER BY K.ROWID LIMIT 1"));
    if (first.next()) {
        consignee = first.value(0).toString();
        // In SQL, joining text with a NULL gives NULL, so a client without city or state leaves
        // the destination empty.
        destination = first.value(1).toString();
    } else if (!report.IsEmpty()) {
        // Reached when no selected order leads to a client, for example when the rows come from a
        // scenario alone. The test for the column keeps a scenario without it from failing here.
        auto column = [&](const char* name) {
            const QString c = QString::fromLatin1(name);
            return report.hasField(c) ? report.FieldByName(c).AsString() : QString();
        };
        consignee = column("CONSIGNATARIO");
        destination = column("DESTINO");
    }
    if (!pinned.contains(QStringLiteral("ConsignatarioInicial")))
        w.ConsignatarioInicial = consignee;
    if (!pinned.contains(QStringLiteral("DestinoInicial")))
        w.DestinoInicial = destination;
}

// With `fromOrders` the work table is rebuilt from the selected orders and the edits are filled
// from the report; without it the table's present rows are printed and the edits are left as they
// are.
void fillStandaloneWindow(TF_CertificadoInspecaoAvulsa& w, QSqlDatabase& session, const QSet<QString>& given,
                          bool fromOrders)
{
    // A local query, loaded without regard to `given`: it only supplies the values copied below
    // and is not part of the window.
    HostQuery report;
    loadRows(report, session, QString::fromUtf8(RelatorioFrig));
    if (fromOrders) {
        // Has to happen before Q_Certificado_Avulsa is filled, as that query reads this table. The
        // report is sorted by description, and inserting in that sequence lets the query's ROWID
        // order keep it.
        run(session, QStringLiteral("DELETE FROM TAROK_VEN.TEMP_CERTIFICADO_AVULSA"));
        for (report.First(); !report.Eof(); report.Next())
            run(session,
                QStringLiteral("INSERT INTO TAROK_VEN.TEMP_CERTIFICADO_AVULSA (DESCRICAO, PESO, VOLUME, NATUREZA) "
                               "VALUES (?, ?, ?, ?)"),
                {report.FieldByName("DESCRICAO").Value(), report.FieldByName("PESO").Value(),
                 report.FieldByName("QUANTIDADE").Value(), report.FieldByName("NATUREZA_VOLUME").Value()});
    }
    auto fill = [&](HostQuery& q, const char* sql) { fillQuery(q, session, QString::fromUtf8(sql), given); };
    fill(w.Q_Certificado_Avulsa, CertificadoAvulsa);
    fill(w.Q_Empresa, Empresa);

    // The copy loop leaves the report past its last row, so it goes back to the first before
    // fields are read.
    report.First();
    // An empty report has no row to read from, so the edits keep their texts.
    if (!fromOrders || report.IsEmpty())
        return;
    auto column = [&](const char* name) { return report.FieldByName(QString::fromLatin1(name)).AsString(); };
    // These texts come from the first row alone. The rows are sorted by description, so with
    // several orders the mark, vehicle and seal are those of the order behind the first product.
    w.Edit1.Text = column("MARCA");
    // Reads DIVERSOS when the clients of the lowest and highest selected order have different
    // names; the destination follows the same rule with city and state.
    w.Edit2.Text = column("CONSIGNATARIO");
    w.Edit3.Text = column("MEIO_TRANSPORTE");
    w.Edit4.Text = column("DESTINO");
    w.Edit5.Text = column("HORA_LACRE");
    w.Edit6.Text = column("NUMERO_LACRE");
    // One invoice number stands alone, as in "120"; several become a range from lowest to highest,
    // as in "120 a 123", even if numbers between them are not selected.
    w.Edit8.Text = column("NOTAS");
    w.Edit12.Text = column("PONTO_EMBARQUE");
    w.Edit13.Text = column("REMETENTE");
    w.Edit14.Text = column("ESTABELECIMENTO_ORIGEM");
    w.Edit15.Text = column("EMBARCADOR");
}

} // namespace tarokhost
