#include "platform/db/SqliteNative.h"
#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>
#include <sqlite3.h>

namespace tarok::db::sqlite {

template <typename T>
static T* pointerIn(const QVariant& handle, const char* typeName)
{
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<T* const*>(handle.constData());
}

std::optional<bool> inTransaction(const QSqlDatabase& session)
{
    const QSqlDriver* driver = session.driver();
    if (!driver || !session.isOpen())
        return std::nullopt;
    sqlite3* db = pointerIn<sqlite3>(driver->handle(), "sqlite3*");
    if (!db)
        return std::nullopt;
    return sqlite3_get_autocommit(db) == 0;
}

const char* declaredTypeText(const QSqlQuery& query, int column)
{
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    sqlite3_stmt* stmt = pointerIn<sqlite3_stmt>(result->handle(), "sqlite3_stmt*");
    return stmt ? sqlite3_column_decltype(stmt, column) : nullptr;
}

QString declaredType(const QSqlQuery& query, int column)
{
    const char* type = declaredTypeText(query, column);
    return type ? QString::fromUtf8(type) : QString();
}

} // namespace tarok::db::sqlite
