#pragma once
#include "platform/db/Query.h"
#include "platform/db/StatementPlan.h"
#include <QHash>
#include <functional>
#include <QList>
#include <QVariant>
#include <memory>
#include <vector>

namespace tarok::db {

// One change waiting in the cache; `oldValues` hold the record as read (none for an insert).
struct CachedUpdate {
    UpdateKind kind;
    quint64 order; // when the record was first changed: changes are applied in this order
    QList<QVariant> oldValues;
};

struct Query::Private {
    QString databaseName;
    QStringList lines;
    QString text;
    std::shared_ptr<const SqlText> sqlText; // null until the parameters of `text` are read
    QList<Param> params;

    // The result, read once at Open: `columns` values a row, rows one after the other.
    bool active = false;
    Database* database = nullptr; // registered with while open
    std::vector<Field> fields;
    QHash<QString, FieldType> declaredTypes; // upper-case name -> type the window declares
    QHash<QString, int> fieldIndex; // case-folded name -> column, built at the first lookup
    QList<QVariant> values;
    int columns = 0;
    int rows = 0;
    int row = 0;
    bool bof = true;
    bool eof = true;
    int rowsAffected = 0;

    // The record being edited or inserted; the store keeps the values before the edit.
    DataSetState state = DataSetState::Inactive;
    QList<QVariant> buffer;
    QList<bool> blobModified;
    bool modified = false;
    int insertAt = 0;

    // Cached updates. Each row has an id that outlives moves; `updates` maps it to its change.
    // `baseValues`/`baseIds` keep the rows as they were before the first change since the open
    // or the last CommitUpdates (shared copies until the rows change), for CancelUpdates.
    bool cachedUpdates = false;
    UpdateSQL* updateObject = nullptr;
    QList<int> ids;
    int nextId = 0;
    QHash<int, CachedUpdate> updates;
    quint64 nextOrder = 0;
    bool hasBase = false;
    QList<QVariant> baseValues;
    QList<int> baseIds;

    // Data links; a removed link is emptied while links are being told, erased afterwards.
    std::vector<std::pair<int, DataLink>> links;
    int nextLink = 1;
    int notifying = 0;

    const CachedUpdate* currentUpdate() const
    {
        if (updates.isEmpty() || !active || rows == 0)
            return nullptr;
        const auto it = updates.constFind(ids[row]);
        return it == updates.constEnd() ? nullptr : &it.value();
    }
    void clearCache()
    {
        updates.clear();
        hasBase = false;
        baseValues.clear();
        baseIds.clear();
    }

    bool editing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    QVariant stored(int column) const
    {
        if (!active || rows == 0)
            return {};
        return values[qsizetype(row) * columns + column];
    }
    QVariant current(int column) const { return editing() ? buffer[column] : stored(column); }
    // The value as read: a cached change keeps it until the change is committed.
    QVariant old(int column) const
    {
        if (state == DataSetState::Insert)
            return {};
        if (const CachedUpdate* u = currentUpdate())
            return u->kind == UpdateKind::Insert ? QVariant() : u->oldValues[column];
        return stored(column);
    }
};

} // namespace tarok::db
