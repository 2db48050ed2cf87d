#pragma once
#include "platform/db/Query.h"
#include "platform/db/StatementPlan.h"
#include <QHash>
#include <QList>
#include <QVariant>
#include <memory>
#include <vector>

namespace tarok::db {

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

    bool editing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    QVariant stored(int column) const
    {
        if (!active || rows == 0)
            return {};
        return values[qsizetype(row) * columns + column];
    }
    QVariant current(int column) const { return editing() ? buffer[column] : stored(column); }
    QVariant old(int column) const { return state == DataSetState::Insert ? QVariant() : stored(column); }
};

} // namespace tarok::db
