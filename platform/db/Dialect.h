#pragma once
#include <QString>
#include <functional>

namespace tarok::db {

// Rewrites the library's Oracle SQL for the driver actually underneath (the stand-in
// database registers one for QSQLITE). Called once per distinct text; the result is cached.
// Throws DatabaseError for a construct it cannot translate.
using Dialect = std::function<QString(const QString& oracleSql)>;

void registerDialect(const QString& driverName, Dialect dialect);
// The dialect for a driver, or an empty function when the SQL goes through unchanged.
Dialect dialectFor(const QString& driverName);

} // namespace tarok::db
