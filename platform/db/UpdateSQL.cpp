/*
 * Writes one record of a dataset to the database by running the modify, insert or delete statement
 * set for it. Apply collects the current record's new and old values, and applyRecord fills the
 * statement's parameters from them by field name, runs it and checks that exactly one row was
 * affected. The query for each kind is built at first use by statement() and kept until setSQL
 * replaces its text.
 */
#include "platform/db/UpdateSQL.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include <QList>
#include <QVariant>

namespace tarok::db {

namespace {
const char* kindName(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Modify: return "modify";
    case UpdateKind::Insert: return "insert";
    case UpdateKind::Delete: return "delete";
    }
    return "";
}

// Binds by the field's type, so the driver sees what the column holds; raw stored texts
// (dates of the stand-in above all) go back unchanged and still match their row.
void bind(Param& p, const Field& field, const QVariant& v)
{
    // A null is cleared whatever the field's type; the conversions below would turn it into 0 or
    // an empty text.
    if (v.isNull()) {
        p.Clear();
        return;
    }
    switch (field.DataType()) {
    case FieldType::Integer:
        p.setAsInteger(v.toLongLong());
        break;
    case FieldType::Float:
        p.setAsFloat(v.toDouble());
        break;
    case FieldType::String:
        p.setAsString(v.toString());
        break;
    case FieldType::Blob:
        p.setAsBlob(v.toByteArray());
        break;
    case FieldType::DateTime:
    case FieldType::Unknown:
        p.setValue(v);
        break;
    }
}
} // namespace

// Defined here, where Query is complete: the header only declares it, and destroying the
// unique_ptrs needs its full type.
UpdateSQL::UpdateSQL() = default;
UpdateSQL::~UpdateSQL() = default;

QStringList UpdateSQL::SQL(UpdateKind kind) const
{
    return m_lines[size_t(kind)];
}

void UpdateSQL::setSQL(UpdateKind kind, const QStringList& lines)
{
    m_lines[size_t(kind)] = lines;
    // The query was built from the old lines; statement() makes a new one at its next call.
    m_queries[size_t(kind)].reset();
}

Query& UpdateSQL::statement(UpdateKind kind, const QString& databaseName)
{
    std::unique_ptr<Query>& q = m_queries[size_t(kind)];
    if (!q) {
        q = std::make_unique<Query>(databaseName);
        q->setSQL(m_lines[size_t(kind)]);
    } else if (q->DatabaseName() != databaseName) {
        q->setDatabaseName(databaseName);
    }
    return *q;
}

void UpdateSQL::Apply(UpdateKind kind, Query& dataSet)
{
    if (!dataSet.Active() || dataSet.IsEmpty())
        throw UsageError(QStringLiteral("UpdateSQL::Apply: the dataset has no current record"));
    const int n = dataSet.FieldCount();
    QList<QVariant> newValues(n), oldValues(n);
    for (int c = 0; c < n; ++c) {
        newValues[c] = dataSet.fieldAt(c).Value();
        oldValues[c] = dataSet.fieldAt(c).OldValue();
    }
    applyRecord(kind, dataSet, newValues.constData(), oldValues.constData());
}

void UpdateSQL::applyRecord(UpdateKind kind, Query& dataSet, const QVariant* newValues, const QVariant* oldValues)
{
    const char* what = kindName(kind);
    // Tested before statement() so that no query is built from blank lines.
    if (m_lines[size_t(kind)].join(QString()).trimmed().isEmpty())
        throw UsageError(QStringLiteral("UpdateSQL::Apply: no %1 statement to write the record with")
                             .arg(QLatin1String(what)));
    Query& q = statement(kind, dataSet.DatabaseName());
    for (int i = 0, n = q.paramCount(); i < n; ++i) {
        Param& p = q.paramAt(i);
        const QString name = p.Name();
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        // OLD_PRICE looks for a field PRICE and takes its value as read. Where there is none, a
        // field really called OLD_PRICE is tried below and gives its new value.
        const Field* field = dataSet.FindField(old ? name.mid(4) : name);
        const bool useOld = old && field;
        if (!field)
            field = dataSet.FindField(name);
        if (!field) {
            throw UsageError(QStringLiteral("UpdateSQL::Apply: parameter '%1' of the %2 statement names no field "
                                            "of the dataset (fields: %3)")
                                 .arg(name, QLatin1String(what), dataSet.fieldNames().join(QStringLiteral(", "))));
        }
        const int column = field->Index();
        const QVariant* row = useOld ? oldValues : newValues;
        // A missing row, as the old values of an inserted record, binds null.
        bind(p, *field, row ? row[column] : QVariant());
    }
    q.ExecSQL();
    // The optimistic check: the row read must still be there, once.
    if (q.RowsAffected() != 1) {
        // The statement has already run here and nothing in this class undoes it, so a rollback is
        // up to the caller.
        throw DatabaseError(QStringLiteral("UpdateSQL::Apply: the %1 statement affected %2 rows instead of one; "
                                           "the record was changed or removed by another user")
                                .arg(QLatin1String(what))
                                .arg(q.RowsAffected()),
                            StatementTrace::mask(q.sqlText()));
    }
}

} // namespace tarok::db
