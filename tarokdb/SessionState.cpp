/*
 * Keeps one heap-allocated state per native handle in a process-wide map; the mutex guards lookup
 * and removal, not later use of the pointer.
 */
#include "tarokdb/SessionState.h"
#include <QMutex>
#include <memory>
#include <unordered_map>

namespace tarokdb {

namespace {
struct Registry {
    QMutex mutex;
    std::unordered_map<sqlite3*, std::unique_ptr<SessionState>> states;
};
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

SessionState* sessionState(sqlite3* db)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // A handle not seen before gets a null slot here, filled below.
    auto& slot = r.states[db];
    if (!slot) {
        slot = std::make_unique<SessionState>();
        slot->db = db;
    }
    return slot.get();
}

void dropSessionState(sqlite3* db)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.states.erase(db);
}

} // namespace tarokdb
