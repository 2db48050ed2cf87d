#pragma once
#include "printing/CertificadoInspecao.h"
#include <QList>
#include <QSet>
#include <QSqlDatabase>

// What the real host does around a print on the stand-in database: the selected orders
// into key 0 of TAROK.CLAUSULA_IN, and the certificate window's queries over them.
namespace tarokhost {

// Refuses order numbers that name no order of TAROK_VEN.PEDIDO (naming them) before key 0
// is touched.
void writeSelectedOrders(QSqlDatabase& session, const QList<qint64>& orders);

// Loads every query of the window that `given` does not name, from the host's own SQL
// over key 0, and sets the working fields the host owns for a print. A query that `given`
// names gets the columns of the host's SQL and no rows, as an empty result keeps them.
void fillCertificateWindow(tarok::printing::TF_CertificadoInspecao& window, QSqlDatabase& session,
                           const QSet<QString>& given);

// The working fields the host fills from the rows the window will print, once its queries
// hold them: the page totals TotalQuantidadeRodape and TotalPesoRodape (the sums of the
// report rows' QUANTIDADE and PESO) and ConsignatarioInicial and DestinoInicial (the
// consignee and destination of the first selected order, else of the first report row).
// A field that `pinned` names is left as it is.
void fillHostFields(tarok::printing::TF_CertificadoInspecao& window, QSqlDatabase& session,
                    const QSet<QString>& pinned);

// Fills the standalone certificate window: the report rows of the orders in key 0 into
// the work table TAROK_VEN.TEMP_CERTIFICADO_AVULSA when `fromOrders`, Q_Certificado_Avulsa
// over that table and Q_Empresa unless `given` names them (then their columns only), and
// the edits from the first report row as a user would type them.
void fillStandaloneWindow(tarok::printing::TF_CertificadoInspecaoAvulsa& window, QSqlDatabase& session,
                          const QSet<QString>& given, bool fromOrders);

// Runs the SQL on the session and loads its rows into the query (columns as named).
void loadRows(tarok::printing::HostQuery& query, QSqlDatabase& session, const QString& sql,
              const QVariantList& binds = {});

} // namespace tarokhost
