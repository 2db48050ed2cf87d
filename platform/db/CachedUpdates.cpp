// The cache of a query with cached updates: changes kept in memory until applied.
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Query_p.h"
#include "platform/db/UpdateSQL.h"
#include <algorithm>
#include <vector>

namespace tarok::db {

bool Query::CachedUpdates() const
{
    return d->cachedUpdates;
}

void Query::setCachedUpdates(bool on)
{
    // Setting the value it already has returns before the pending check, so switching on again
    // with changes pending does not throw.
    if (on == d->cachedUpdates)
        return;
    // Switching off would silently lose what the user changed.
    if (UpdatesPending())
        throw UsageError(QStringLiteral("Query::setCachedUpdates: changes are pending; apply or cancel them first"));
    d->cachedUpdates = on;
}

UpdateSQL* Query::UpdateObject() const
{
    return d->updateObject;
}

void Query::setUpdateObject(UpdateSQL* updateObject)
{
    d->updateObject = updateObject;
}

bool Query::UpdatesPending() const
{
    return !d->updates.isEmpty();
}

UpdateStatus Query::updateStatus() const
{
    // The insert state is answered before the cache is looked up; after that the current row's
    // cached change decides, and a row without one is unmodified.
    if (d->state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    const CachedUpdate* u = d->currentUpdate();
    if (!u)
        return UpdateStatus::Unmodified;
    switch (u->kind) {
    case UpdateKind::Insert: return UpdateStatus::Inserted;
    case UpdateKind::Modify: return UpdateStatus::Modified;
    case UpdateKind::Delete: return UpdateStatus::Deleted;
    }
    return UpdateStatus::Unmodified;
}

// The rows as they were before the first change, for CancelUpdates; shared until they change.
void Query::keepBase()
{
    // Only the first call copies; a later one would overwrite the original rows with changed ones,
    // and CancelUpdates could no longer go back to them.
    if (d->hasBase)
        return;
    d->baseValues = d->values;
    d->baseIds = d->ids;
    d->hasBase = true;
}

// Sends each cached change through the update object, inside one transaction. The cache keeps its
// entries even on success; CommitUpdates drops them.
void Query::ApplyUpdates()
{
    requireActive("ApplyUpdates");
    if (!d->cachedUpdates)
        throw UsageError(QStringLiteral("Query::ApplyUpdates: the query has no cached updates"));
    checkBrowseMode();
    if (d->updates.isEmpty())
        return;
    if (!d->updateObject)
        throw UsageError(QStringLiteral("Query::ApplyUpdates: the query has no update object"));

    struct Change {
        int id;
        const CachedUpdate* update;
    };
    // Each entry points into d->updates, so nothing may be added to or removed from it until the
    // loop below has finished.
    std::vector<Change> changes;
    changes.reserve(size_t(d->updates.size()));
    for (auto it = d->updates.cbegin(); it != d->updates.cend(); ++it)
        changes.push_back({it.key(), &it.value()});
    // Changes go out by their order value, not by row id: id 7 with order 1 is applied before id 3
    // with order 2.
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.update->order < b.update->order; });
    // Turns a row id into its present position: ids {4, 9} give 4 -> 0 and 9 -> 1.
    QHash<int, int> rowOf;
    rowOf.reserve(d->rows);
    for (int r = 0; r < d->rows; ++r)
        rowOf.insert(d->ids[r], r);

    Database* database = d->database;
    // Without the caller's transaction the changes still go in together or not at all.
    const bool own = !database->InTransaction();
    if (own)
        database->StartTransaction();
    try {
        for (const Change& change : changes) {
            const CachedUpdate& u = *change.update;
            const QVariant* newValues = nullptr;
            // Values lie row after row in one array, so row 2 of 5 columns starts at index 10. A
            // deleted row has no new values. The id of an insert or modify must still be in
            // d->ids, since a missing one would look up as row 0.
            if (u.kind != UpdateKind::Delete)
                newValues = d->values.constData() + qsizetype(rowOf.value(change.id)) * d->columns;
            const QVariant* oldValues = u.kind == UpdateKind::Insert ? nullptr : u.oldValues.constData();
            d->updateObject->applyRecord(u.kind, *this, newValues, oldValues);
        }
        if (own)
            database->Commit();
    } catch (...) {
        // Asked again because Rollback throws when no transaction is active any more. A
        // transaction the caller opened is left for the caller to end.
        if (own && database->InTransaction()) {
            try {
                database->Rollback();
            } catch (const DatabaseError&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
}

// Writes nothing to the database: it only forgets the changes, so it belongs after ApplyUpdates
// has succeeded.
void Query::CommitUpdates()
{
    d->clearCache();
}

void Query::CancelUpdates()
{
    Cancel();
    if (!d->hasBase) {
        d->clearCache();
        return;
    }
    d->values = d->baseValues;
    d->ids = d->baseIds;
    d->rows = int(d->ids.size());
    d->clearCache();
    // The restored rows may be fewer: at row 4 with 3 rows restored, the cursor moves to row 2,
    // and with none to 0.
    if (d->row >= d->rows)
        d->row = d->rows > 0 ? d->rows - 1 : 0;
    d->bof = d->eof = d->rows == 0;
    notify(DataEvent::DataSetChanged);
}

} // namespace tarok::db
