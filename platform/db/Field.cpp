/*
 * Converts between the raw variant a query stores for a column and the type a caller asks for or
 * writes. A Field holds no value of its own: reads ask the owning Query for its column by index,
 * so one Field follows the cursor. The As methods share the helpers below and raise a
 * ConversionError naming the field when a text or number does not fit. setValue goes the other
 * way: it converts to the column's type, puts the result in the owner's edit buffer and notifies
 * the links.
 */
#include "platform/db/Field.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query_p.h"
#include "platform/db/TextFormat.h"
#include <cmath>
#include <limits>

namespace tarok::db {

namespace {
// A user may read this one: the value and the field, no routine of ours.
[[noreturn]] void conversionFailed(const QString& field, const QVariant& value, const char* kind)
{
    throw ConversionError(variantText(value), QLatin1String(kind), field);
}

// Bool counts as a number, so true reads as 1. Text holding digits does not; callers parse it
// themselves.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// The whole trimmed text must be a number: " 1.5 " gives 1.5, while "1,5" fails. On failure the
// target is overwritten too, so callers must test the result.
bool textToDouble(const QString& text, double* out)
{
    bool ok = false;
    *out = QStringView(text).trimmed().toDouble(&ok); // C locale: '.' whatever the machine says
    return ok;
}

// Dates come as ISO text from the stand-in, as day counts, or as date values.
bool toDateTime(const QVariant& v, QDateTime* out)
{
    if (v.typeId() == QMetaType::QDateTime) {
        *out = v.toDateTime();
        return true;
    }
    if (v.typeId() == QMetaType::QDate) {
        *out = v.toDate().startOfDay();
        return true;
    }
    if (isNumber(v)) {
        *out = fromDayCount(v.toDouble());
        return out->isValid();
    }
    bool ok = false;
    *out = parseIsoDateTime(v.toString(), &ok);
    if (!ok) {
        // Day comes first in these formats: "05/03/2024" is 5 March. They are tried after ISO has
        // failed.
        const QString text = v.toString().trimmed();
        for (const char* format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            *out = QDateTime::fromString(text, QLatin1String(format));
            if (out->isValid())
                return true;
        }
    }
    return ok;
}
} // namespace

QVariant Field::Value() const
{
    return m_owner->d->current(m_index);
}

QVariant Field::OldValue() const
{
    return m_owner->d->old(m_index);
}

bool Field::IsNull() const
{
    return Value().isNull();
}

QString Field::AsString() const
{
    return textOf(Value());
}

QString Field::AsStringAt(int row) const
{
    // Reads the stored rows and not the edit buffer, so a record being edited shows its values
    // from before the edit.
    return textOf(m_owner->storedValue(row, m_index));
}

QString Field::DisplayText() const
{
    const QVariant v = Value();
    // The formatter is not called for null, so it needs no case for it.
    return m_display && !v.isNull() ? m_display(v) : textOf(v);
}

QString Field::DisplayTextAt(int row) const
{
    const QVariant v = m_owner->storedValue(row, m_index);
    return m_display && !v.isNull() ? m_display(v) : textOf(v);
}

// A date column is parsed and written again in one form, however the value was stored. Text that
// is no date is shown as it stands instead of raising an error.
QString Field::textOf(const QVariant& v) const
{
    if (m_type == FieldType::DateTime && !v.isNull()) {
        QDateTime dt;
        if (toDateTime(v, &dt))
            return dateTimeText(dt);
    }
    return variantText(v);
}

int Field::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    double d = 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        d = v.toDouble();
    } else if (isNumber(v)) {
        // Compared as 64 bits before narrowing: 3000000000 raises an error instead of wrapping to
        // a negative int.
        const qint64 i = v.toLongLong();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            conversionFailed(m_name, v, "integer");
        return int(i);
    } else if (isDate(v)) {
        conversionFailed(m_name, v, "integer");
    } else {
        const QString text = variantText(v).trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        // Text such as "7.5" fails here, goes on to textToDouble and is rounded to 8 below; "6.5"
        // gives 6.
        const int i = text.toInt(&ok);
        if (ok)
            return i;
        if (!textToDouble(text, &d))
            conversionFailed(m_name, v, "integer");
    }
    // Floating-point columns round to the nearest integer, halves to even.
    const double r = std::nearbyint(d);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        conversionFailed(m_name, v, "integer");
    return int(r);
}

double Field::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (isNumber(v))
        return v.toDouble();
    // Text in a date column is read as a date and returned as a day count, not parsed as a plain
    // number.
    if (isDate(v) || m_type == FieldType::DateTime) {
        QDateTime dt;
        if (!toDateTime(v, &dt))
            conversionFailed(m_name, v, "date and time");
        return dayCount(dt);
    }
    const QString text = variantText(v).trimmed();
    if (text.isEmpty())
        return 0;
    double d = 0;
    if (!textToDouble(text, &d))
        conversionFailed(m_name, v, "floating point");
    return d;
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    // Blank text counts as no date, where toDateTime would fail and raise an error.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    QDateTime dt;
    if (!toDateTime(v, &dt))
        conversionFailed(m_name, v, "date and time");
    return dt;
}

QByteArray Field::AsBytes() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return variantText(v).toUtf8();
}

bool Field::Modified() const
{
    const auto& d = *m_owner->d;
    // The editing test must come first: blobModified is emptied when the record leaves editing,
    // and indexing it then would be out of range.
    return d.editing() && d.blobModified[m_index];
}

void Field::setValue(const QVariant& value)
{
    auto& d = *m_owner->d;
    if (!d.editing()) {
        throw UsageError(QStringLiteral("Field::setValue: the query is not in edit or insert state (field '%1')")
                             .arg(m_name));
    }
    // Conversion works on a copy, so a value that fails leaves the buffer and the modified flags
    // as they were. Null skips conversion and is accepted for each type.
    QVariant v = value;
    if (!v.isNull()) {
        switch (m_type) {
        case FieldType::Integer:
            if (!isNumber(v)) {
                bool ok = false;
                // Text must be a whole number here: "7.5" raises an error, while a double 7.5
                // takes the next branch and is rounded to 8.
                const qint64 i = v.toString().trimmed().toLongLong(&ok);
                if (!ok)
                    conversionFailed(m_name, v, "integer");
                v = i;
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                v = qint64(std::nearbyint(v.toDouble()));
            } else {
                v = v.toLongLong();
            }
            break;
        case FieldType::Float:
            if (!isNumber(v)) {
                double f = 0;
                if (!textToDouble(v.toString(), &f))
                    conversionFailed(m_name, v, "floating point");
                v = f;
            } else {
                v = v.toDouble();
            }
            break;
        case FieldType::DateTime: {
            QDateTime dt;
            if (!toDateTime(v, &dt))
                conversionFailed(m_name, v, "date and time");
            v = dt;
            break;
        }
        case FieldType::String:
            if (v.typeId() != QMetaType::QString)
                v = variantText(v);
            break;
        case FieldType::Blob:
            if (v.typeId() == QMetaType::QString)
                v = v.toString().toUtf8();
            break;
        case FieldType::Unknown:
            break;
        }
    }
    d.buffer[m_index] = v;
    d.modified = true;
    if (m_type == FieldType::Blob)
        d.blobModified[m_index] = true;
    // Sent after the buffer and flags are set, so a link that reads the field sees the new value.
    m_owner->notify(DataEvent::RecordChanged);
}

} // namespace tarok::db
