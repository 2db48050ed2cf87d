#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace tarok::db {

// Rewrites the library's Oracle SQL for the driver actually underneath (the stand-in
// database registers one for QSQLITE). Called once per distinct text; the result is cached.
// A text may become several statements (an anonymous block): they run in order on the
// same session, each bound by name with the parameters it names; the last one gives the
// result set. Throws DatabaseError for a construct it cannot translate.
using Dialect = std::function<QStringList(const QString& oracleSql)>;

void registerDialect(const QString& driverName, Dialect dialect);
// The dialect for a driver, or an empty function when the SQL goes through unchanged.
Dialect dialectFor(const QString& driverName);

} // namespace tarok::db
