/*
 * Reaches through Qt's SQL classes to the SQLite handles beneath, for what has to be asked of
 * SQLite directly. One part puts wrappers around the system calls SQLite writes with: the wrappers
 * serve the whole process, while the stop test and the last failure belong to the calling thread.
 * The other part hooks one connection and gathers changed row ids per table, moving them from
 * pending to committing to done as the transaction proceeds. Sessions without an open SQLite
 * handle yield empty answers.
 */
#include "platform/db/SqliteNative.h"
#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>
#include <sys/types.h>
#include <type_traits>
#include <utility>
#include <unistd.h>

namespace tarok::db::sqlite {

// The variant stores the pointer itself, so constData is the address of a pointer and is read
// through once. Comparing the type name first keeps another driver's handle from being read as a
// SQLite one.
template <typename T>
static T* pointerIn(const QVariant& handle, const char* typeName)
{
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<T* const*>(handle.constData());
}

namespace {

// The path is a plain buffer, filled inside the write call and turned into a QString only when the
// failure is taken.
struct FailedWriteRecord {
    bool failed = false;
    int error = 0;
    char path[PATH_MAX];
};
thread_local FailedWriteRecord t_failedWrite;

using WriteCall = ssize_t (*)(int, const void*, size_t);
using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
using Pwrite64Call = ssize_t (*)(int, const void*, size_t, off64_t);
using TruncateCall = int (*)(int, off_t);
WriteCall g_write = nullptr;
PwriteCall g_pwrite = nullptr;
Pwrite64Call g_pwrite64 = nullptr;
TruncateCall g_ftruncate = nullptr;

thread_local bool (*t_stopWrites)() noexcept = nullptr;

// A write refused before it is made: the work it was part of is given up.
bool writesStopped()
{
    if (!t_stopWrites || !t_stopWrites())
        return false;
    // A refused write returns before noteFailedWrite, so takeFailedWrite does not report it; the
    // caller sees just -1 and this errno.
    errno = ECANCELED;
    return true;
}

// Named while the descriptor is open: a journal is closed and gone once its statement failed.
void noteFailedWrite(int fd)
{
    // Saved first and put back at the end, since snprintf and readlink may change errno and SQLite
    // reads it after the wrapper returns.
    const int error = errno;
    if (error != EINTR && error != EAGAIN) {
        char link[32];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        // readlink adds no terminator, so one byte is held back for it; if the call fails, the
        // path becomes empty.
        const ssize_t n = ::readlink(link, t_failedWrite.path, sizeof t_failedWrite.path - 1);
        t_failedWrite.path[n > 0 ? n : 0] = '\0';
        t_failedWrite.error = error;
        t_failedWrite.failed = true;
    }
    errno = error;
}

ssize_t watchedWrite(int fd, const void* bytes, size_t size)
{
    if (writesStopped())
        return -1;
    const ssize_t n = g_write(fd, bytes, size);
    if (n < 0)
        noteFailedWrite(fd);
    return n;
}

ssize_t watchedPwrite(int fd, const void* bytes, size_t size, off_t offset)
{
    if (writesStopped())
        return -1;
    const ssize_t n = g_pwrite(fd, bytes, size, offset);
    if (n < 0)
        noteFailedWrite(fd);
    return n;
}

ssize_t watchedPwrite64(int fd, const void* bytes, size_t size, off64_t offset)
{
    if (writesStopped())
        return -1;
    const ssize_t n = g_pwrite64(fd, bytes, size, offset);
    if (n < 0)
        noteFailedWrite(fd);
    return n;
}

int watchedFtruncate(int fd, off_t size)
{
    if (writesStopped())
        return -1;
    const int r = g_ftruncate(fd, size);
    if (r != 0)
        noteFailedWrite(fd);
    return r;
}

// The calls SQLite writes with, taken over once: they note failed writes and refuse stopped ones.
void watchWrites()
{
    // A second run would fetch the wrappers as the real calls, and each would then call itself
    // without end.
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
            return;
        // Only the calls this build of SQLite makes (pwrite or pwrite64 or write).
        const auto watch = [vfs](const char* name, auto& real, auto watched) {
            // A name this SQLite does not know gives null and is left alone. The real call is
            // stored before its wrapper goes in, so an installed wrapper has something to call.
            if (const sqlite3_syscall_ptr current = vfs->xGetSystemCall(vfs, name)) {
                real = reinterpret_cast<std::remove_reference_t<decltype(real)>>(current);
                vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(watched));
            }
        };
        watch("write", g_write, &watchedWrite);
        watch("pwrite", g_pwrite, &watchedPwrite);
        watch("pwrite64", g_pwrite64, &watchedPwrite64);
        watch("ftruncate", g_ftruncate, &watchedFtruncate);
    });
}

} // namespace

void watchFailedWrites()
{
    watchWrites();
}

// Scopes nest: the inner test replaces the outer one until its destructor restores it. They must
// therefore end in reverse order, on the thread that began them.
WritesStoppedWhen::WritesStoppedWhen(bool (*stop)() noexcept)
    : m_previous(std::exchange(t_stopWrites, stop))
{
    watchWrites();
}

WritesStoppedWhen::~WritesStoppedWhen()
{
    t_stopWrites = m_previous;
}

// Must be called on the thread that made the write. Taking clears the flag, so a failure is
// reported once; if several came before, the last one is returned.
std::optional<FailedWrite> takeFailedWrite()
{
    if (!t_failedWrite.failed)
        return std::nullopt;
    t_failedWrite.failed = false;
    return FailedWrite{QString::fromLocal8Bit(t_failedWrite.path), t_failedWrite.error};
}

std::optional<bool> inTransaction(const QSqlDatabase& session)
{
    const QSqlDriver* driver = session.driver();
    if (!driver || !session.isOpen())
        return std::nullopt;
    sqlite3* db = pointerIn<sqlite3>(driver->handle(), "sqlite3*");
    if (!db)
        return std::nullopt;
    // SQLite switches autocommit off while an explicit transaction is open, so 0 here means true.
    return sqlite3_get_autocommit(db) == 0;
}

// The text belongs to the statement and must be copied before that is finalized, as declaredType
// does. SQLite gives null for a column that is an expression.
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

CommittedChanges::CommittedChanges(const QSqlDatabase& session, QStringList tables, std::function<void()> beforeCommit)
    : m_tables(std::move(tables))
    , m_beforeCommit(std::move(beforeCommit))
{
    const QSqlDriver* driver = session.driver();
    sqlite3* db = driver && session.isOpen() ? pointerIn<sqlite3>(driver->handle(), "sqlite3*") : nullptr;
    if (!db)
        return;
    m_connection = db;
    // A connection holds one hook of each kind, so these replace any set earlier. They receive
    // this object's address: it must not move while they are set, and the connection must still be
    // open when the destructor removes them.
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

void CommittedChanges::changed(void* self, int operation, const char*, const char* table, long long row)
{
    auto* watcher = static_cast<CommittedChanges*>(self);
    watcher->confirmCommit(); // a change after a commit is the next transaction's
    const QString name = QString::fromUtf8(table);
    if (!watcher->m_tables.contains(name, Qt::CaseInsensitive))
        return;
    watcher->m_pending = true;
    RowIds& rows = watcher->m_pendingRows[name.toUpper()];
    if (operation == SQLITE_DELETE) {
        // A row written and then deleted counts as deleted only: insert, update and delete of row
        // 7 leave written without it and deleted holding 7.
        rows.written.remove(row);
        rows.deleted.insert(row);
    } else {
        rows.written.insert(row);
    }
}

// Runs before the commit is done, so m_beforeCommit must not use this connection. It is called
// only when a watched table changed. A result other than 0 would turn the commit into a rollback.
int CommittedChanges::committing(void* self)
{
    auto* watcher = static_cast<CommittedChanges*>(self);
    if (watcher->m_pending && watcher->m_beforeCommit)
        watcher->m_beforeCommit();
    watcher->m_committed = watcher->m_committed || watcher->m_pending;
    watcher->m_pending = false;
    // Kept as the transaction's until the commit is known to be done: one that fails is rolled
    // back, one that meets a busy lock leaves the transaction open to be committed again.
    watcher->m_committingRows = watcher->m_pendingRows;
    return 0; // the commit goes on
}

// confirmCommit has to come before the clearing, because it counts from m_committingRows.
void CommittedChanges::rolledBack(void* self)
{
    auto* watcher = static_cast<CommittedChanges*>(self);
    // A ROLLBACK statement runs in a transaction begun after the commit, which was done then;
    // SQLite rolls a commit that failed back with the session already out of its transaction.
    if (sqlite3_get_autocommit(static_cast<sqlite3*>(watcher->m_connection)) == 0)
        watcher->confirmCommit();
    watcher->m_pending = false;
    watcher->m_pendingRows.clear();
    watcher->m_committingRows.clear();
}

void CommittedChanges::confirmCommit()
{
    // Leaves m_pendingRows alone when no commit has begun; changed calls this for every row, and
    // the open transaction's rows must survive that.
    if (m_committingRows.isEmpty())
        return;
    for (auto it = m_committingRows.cbegin(); it != m_committingRows.cend(); ++it) {
        Rows& done = m_doneRows[it.key()];
        // Ids are counted, not operations: written {3, 5} and deleted {7} add 2 and 1, however
        // often row 3 was updated.
        done.written += int(it->written.size());
        done.deleted += int(it->deleted.size());
    }
    m_committingRows.clear();
    m_pendingRows.clear();
}

CommittedChanges::Rows CommittedChanges::takeCommittedRows(const QString& table)
{
    // Out of every transaction, a commit begun is done.
    if (m_connection && sqlite3_get_autocommit(static_cast<sqlite3*>(m_connection)))
        confirmCommit();
    // Taking removes the totals, so the next call counts from here on. The key is upper-cased just
    // as changed stores it. Inside an open transaction only commits already confirmed are
    // included.
    return m_doneRows.take(table.toUpper());
}

} // namespace tarok::db::sqlite
