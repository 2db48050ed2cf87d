#include "host/HostPrintQueries.h"
#include "tarokdb/StandIn.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

using tarok::printing::HostQuery;
using tarok::printing::TF_CertificadoInspecao;

namespace tarokhost {

namespace {

QSqlQuery run(QSqlDatabase& session, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q(session);
    if (!q.prepare(sql))
        throw std::runtime_error(("host query: " + q.lastError().text() + "\n" + sql).toStdString());
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw std::runtime_error(("host query: " + q.lastError().text() + "\n" + sql).toStdString());
    return q;
}

// The host's report query: one row per product of each selected order, invoices
// issued ('G') or printed ('I'), ordered by description.
// The package kind and volume count stand for EMBALAGEM and NUMERO_VOLUMES.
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
       P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO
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

const char* const Pedidos = R"SQL(
SELECT P.SEQUENCIAL_PEDIDO, P.OBSERVACAO_CERTIFICADO
  FROM TAROK_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_CARGA IN (SELECT SEQUENCIAL_CARGA FROM TAROK_VEN.PEDIDO
                               WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0))
 ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO
)SQL";

const char* const Empresa = R"SQL(
SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL AS NOME_EMPRESA, E.CIDADE || ' - ' || E.UF AS CIDADE,
       E.CIDADE || ' - ' || E.UF AS DESCRICAO_CIDADE
  FROM TAROK_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = (SELECT MIN(P.CODIGO_EMPRESA) FROM TAROK_VEN.PEDIDO P
                            WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0))
)SQL";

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

} // namespace

void loadRows(HostQuery& query, QSqlDatabase& session, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = run(session, sql, binds);
    QStringList columns;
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
    query.SQL = sql.split(QLatin1Char('\n'));
    query.setRows(columns, std::move(rows));
}

void writeSelectedOrders(QSqlDatabase& session, const QList<qint64>& orders)
{
    run(session, QStringLiteral("DELETE FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0"));
    for (qint64 order : orders)
        run(session, QStringLiteral("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?)"), {order});
}

void fillCertificateWindow(TF_CertificadoInspecao& w, QSqlDatabase& session, const QSet<QString>& given)
{
    auto fill = [&](HostQuery& q, const char* sql) {
        if (!given.contains(q.name()))
            loadRows(q, session, QString::fromUtf8(sql));
    };
    fill(w.Q_RelatorioFrig, RelatorioFrig);
    if (!given.contains(w.Q_RelatorioFrig.name())) {
        // A layout that puts its own SQL into the report query and reopens it gets that
        // SQL run, as the host's query would run it on the database.
        QSqlDatabase s = session;
        const QStringList hostSql = w.Q_RelatorioFrig.SQL;
        w.Q_RelatorioFrig.source = [s, hostSql](HostQuery& q) mutable {
            if (q.SQL == hostSql) {
                loadRows(q, s, QString::fromUtf8(RelatorioFrig));
                return;
            }
            const QStringList statements = tarokdb::translate(q.SQL.join(QLatin1Char('\n')));
            for (int i = 0; i + 1 < statements.size(); ++i)
                run(s, statements[i]);
            const QStringList sql = q.SQL;
            loadRows(q, s, statements.last());
            q.SQL = sql;
        };
    }
    fill(w.Q_Pedidos, Pedidos);
    fill(w.Q_Empresa, Empresa);
    fill(w.Q_Verifica_Imprime_Dados, VerificaImprimeDados);
    if (!given.contains(w.Q_SIF.name())) {
        // The window's Q_SIF runs its SQL again whenever a footer closes and reopens it.
        QSqlDatabase s = session;
        w.Q_SIF.SQL = QString::fromUtf8(Sif).split(QLatin1Char('\n'));
        w.Q_SIF.source = [s](HostQuery& q) mutable { loadRows(q, s, QString::fromUtf8(Sif)); };
        w.Q_SIF.Open();
    }

    if (!given.contains(QStringLiteral("DBGrid2"))) {
        QSqlQuery n = run(session, QStringLiteral("SELECT COUNT(*) FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0"));
        n.next();
        w.DBGrid2.SelectedRowsCount = n.value(0).toInt();
        w.QuantidadePedidos = w.DBGrid2.SelectedRowsCount;
    }
    // The host numbers documents on from the last number written onto a lot.
    QSqlQuery doc = run(session, QStringLiteral("SELECT COALESCE(MAX(NUMERO_DOCUMENTO), 0) + 1 FROM TAROK_PCP.LOTE_ENTRADA"));
    doc.next();
    w.NumeroDocumento = doc.value(0).toInt();
    w.VarianteLayout = 0;
    w.Diversos = false;
    w.DiversosVerificado = false;
    w.Q_RelatorioFrig.First();
    if (!w.Q_RelatorioFrig.IsEmpty()) {
        w.ConsignatarioInicial = w.Q_RelatorioFrig.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString();
        w.DestinoInicial = w.Q_RelatorioFrig.FieldByName(QStringLiteral("DESTINO")).AsString();
    }
}

} // namespace tarokhost
