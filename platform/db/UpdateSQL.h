#pragma once
#include <QStringList>
#include <array>
#include <memory>

namespace tarok::db {

class Query;

enum class UpdateKind { Modify, Insert, Delete };

// The statements that write a cached record back: parameters named after the dataset's
// fields take the record's new values, ":OLD_<field>" the values as read. Each statement
// must touch exactly one row; anything else means the row changed or vanished meanwhile.
// The object must outlive every query that uses it as its update object.
class UpdateSQL {
public:
    UpdateSQL();
    ~UpdateSQL();
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

    QStringList ModifySQL() const { return SQL(UpdateKind::Modify); }
    QStringList InsertSQL() const { return SQL(UpdateKind::Insert); }
    QStringList DeleteSQL() const { return SQL(UpdateKind::Delete); }
    void setModifySQL(const QStringList& lines) { setSQL(UpdateKind::Modify, lines); }
    void setInsertSQL(const QStringList& lines) { setSQL(UpdateKind::Insert, lines); }
    void setDeleteSQL(const QStringList& lines) { setSQL(UpdateKind::Delete, lines); }

    QStringList SQL(UpdateKind kind) const;
    void setSQL(UpdateKind kind, const QStringList& lines);

    // Runs the statement of `kind` for the current record of `dataSet`.
    void Apply(UpdateKind kind, Query& dataSet);

private:
    friend class Query;
    // Old values are null for an inserted record, new values for a deleted one.
    void applyRecord(UpdateKind kind, Query& dataSet, const QVariant* newValues, const QVariant* oldValues);
    Query& statement(UpdateKind kind, const QString& databaseName);

    std::array<QStringList, 3> m_lines;
    std::array<std::unique_ptr<Query>, 3> m_queries; // parsed once, reused for every record
};

} // namespace tarok::db
