#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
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

// Whether a transaction on the session changed rows of some tables and was committed, whoever
// worked on the session (every copy of a QSqlDatabase shares its native connection). Takes the
// connection's update, commit and rollback hooks while it lives, so one watcher a session at
// a time; a session of another driver is never seen to commit.
class CommittedChanges {
public:
    // TABLES by name, letter case aside, in whichever schema.
    CommittedChanges(const QSqlDatabase& session, QStringList tables);
    ~CommittedChanges();
    CommittedChanges(const CommittedChanges&) = delete;
    CommittedChanges& operator=(const CommittedChanges&) = delete;

    bool any() const { return m_committed; }

private:
    static void changed(void* self, int operation, const char* schema, const char* table, long long row);
    static int committing(void* self);
    static void rolledBack(void* self);
    void* m_connection = nullptr;
    QStringList m_tables;
    bool m_pending = false; // a change of theirs in the transaction under way
    bool m_committed = false;
};

} // namespace tarok::db::sqlite
