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

CommittedChanges::CommittedChanges(const QSqlDatabase& session, QStringList tables)
    : m_tables(std::move(tables))
{
    const QSqlDriver* driver = session.driver();
    sqlite3* db = driver && session.isOpen() ? pointerIn<sqlite3>(driver->handle(), "sqlite3*") : nullptr;
    if (!db)
        return;
    m_connection = db;
    sqlite3_update_hook(db, &CommittedChanges::changed, this);
    sqlite3_commit_hook(db, &CommittedChanges::committing, this);
    sqlite3_rollback_hook(db, &CommittedChanges::rolledBack, this);
}

CommittedChanges::~CommittedChanges()
{
    if (auto* db = static_cast<sqlite3*>(m_connection)) {
        sqlite3_update_hook(db, nullptr, nullptr);
        sqlite3_commit_hook(db, nullptr, nullptr);
        sqlite3_rollback_hook(db, nullptr, nullptr);
    }
}

void CommittedChanges::changed(void* self, int, const char*, const char* table, long long)
{
    auto* watcher = static_cast<CommittedChanges*>(self);
    if (!watcher->m_pending)
        watcher->m_pending = watcher->m_tables.contains(QString::fromUtf8(table), Qt::CaseInsensitive);
}

int CommittedChanges::committing(void* self)
{
    auto* watcher = static_cast<CommittedChanges*>(self);
    watcher->m_committed = watcher->m_committed || watcher->m_pending;
    watcher->m_pending = false;
    return 0; // the commit goes on
}

void CommittedChanges::rolledBack(void* self)
{
    static_cast<CommittedChanges*>(self)->m_pending = false;
}

} // namespace tarok::db::sqlite
