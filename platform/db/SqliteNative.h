#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

// What only the native SQLite handle under a QSQLITE session can tell.
namespace tarok::db::sqlite {

// Whether the session is inside a transaction, whoever opened it; nullopt for other drivers.
std::optional<bool> inTransaction(const QSqlDatabase& session);

// The declared type of a result column ("DATE", "NUMBER(10)"), "" when unknown or not QSQLITE.
QString declaredType(const QSqlQuery& query, int column);
// The same as the statement holds it (UTF-8, valid until the query runs again); null when
// unknown or not QSQLITE. Spares a copy per column and run.
const char* declaredTypeText(const QSqlQuery& query, int column);

} // namespace tarok::db::sqlite
