#pragma once
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What only the native SQLite handle under a QSQLITE session can tell.
namespace tarok::db::sqlite {

// A file SQLite could not write: its path as the system has it and the errno (EFBIG beyond the
// file-size limit, ENOSPC on a full disk). SQLite's own error says "disk I/O error" of any file
// of the connection, its journal among them, and names none.
struct FailedWrite {
    QString file;
    int error = 0;
};

// From now on every write SQLite makes to a file of this process (its databases, journals) that
// fails is noted, with the file it was made to. Once; before the connections it concerns open.
void watchFailedWrites();
// The write that failed last on this thread since it was last taken, taken; nullopt where none.
std::optional<FailedWrite> takeFailedWrite();

// While one stands on this thread, every write SQLite makes from it to its files (databases,
// journals) fails (ECANCELED) once STOP says so: a statement or a commit that a slow disk makes
// last for seconds fails at its next write, leaving files fit only to be thrown away. For work
// whose files all go when it fails (a database made aside). Before the connections it
// concerns open, as watchFailedWrites.
class WritesStoppedWhen {
public:
    explicit WritesStoppedWhen(bool (*stop)() noexcept);
    ~WritesStoppedWhen();
    WritesStoppedWhen(const WritesStoppedWhen&) = delete;
    WritesStoppedWhen& operator=(const WritesStoppedWhen&) = delete;

private:
    bool (*m_previous)() noexcept;
};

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
    // TABLES by name, letter case aside, in whichever schema. BEFORECOMMIT, where given, runs as
    // a commit that changed them is about to begin.
    CommittedChanges(const QSqlDatabase& session, QStringList tables, std::function<void()> beforeCommit = {});
    ~CommittedChanges();
    CommittedChanges(const CommittedChanges&) = delete;
    CommittedChanges& operator=(const CommittedChanges&) = delete;

    bool any() const { return m_committed; }

    // The rows of one of those tables that transactions committed since the last take, taken.
    // A commit counts once it is done: a transaction still under way, or one whose commit
    // failed and was rolled back, counts none.
    struct Rows {
        int written = 0; // inserted or updated
        int deleted = 0;
    };
    Rows takeCommittedRows(const QString& table);

private:
    static void changed(void* self, int operation, const char* schema, const char* table, long long row);
    static int committing(void* self);
    static void rolledBack(void* self);
    void* m_connection = nullptr;
    QStringList m_tables;
    std::function<void()> m_beforeCommit;
    bool m_pending = false; // a change of theirs in the transaction under way
    bool m_committed = false;
    // A row counts once however often a transaction changes it: by its rowid.
    struct RowIds {
        QSet<long long> written;
        QSet<long long> deleted;
    };
    using TableRowIds = QHash<QString, RowIds>; // by the table's name in capitals
    void confirmCommit();
    TableRowIds m_pendingRows;    // of the transaction under way
    TableRowIds m_committingRows; // of the commit begun, until it is known to be done
    QHash<QString, Rows> m_doneRows; // committed, not yet taken
};

} // namespace tarok::db::sqlite
