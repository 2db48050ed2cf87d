#pragma once
// What the hosts of one's own in these tests share (keep/ includes it too): an export looked
// up by name, a statement run on the host's session, and a query the layout reopens on SQL of
// its own.
#include "printing/CertificadoInspecao.h"
#include "tarokdb/StandIn.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <dlfcn.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace ownhost {

template <class Fn>
Fn exported(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("the library has no export ") + name);
    return reinterpret_cast<Fn>(address);
}

inline void exec(QSqlDatabase& session, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q(session);
    q.prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw std::runtime_error("cannot run: " + sql.toStdString());
}

// The rows of a query the layout reopens on SQL of its own: that text, through the stand-in's
// dialect step, on the host's session.
inline void runOwnSql(tarok::printing::HostQuery& query, QSqlDatabase& session)
{
    const QStringList statements = tarokdb::translate(query.SQL.join(QLatin1Char('\n')));
    for (int i = 0; i + 1 < statements.size(); ++i)
        exec(session, statements[i]);
    QSqlQuery q(session);
    if (!q.exec(statements.value(statements.size() - 1)))
        throw std::runtime_error("cannot run the layout's SQL");
    QStringList columns;
    for (int i = 0; i < q.record().count(); ++i)
        columns << q.record().fieldName(i).toUpper();
    std::vector<tarok::printing::HostQuery::Row> rows;
    while (q.next()) {
        tarok::printing::HostQuery::Row row;
        for (int i = 0; i < columns.size(); ++i)
            row.push_back(q.value(i));
        rows.push_back(std::move(row));
    }
    query.setRows(columns, std::move(rows));
}

} // namespace ownhost
