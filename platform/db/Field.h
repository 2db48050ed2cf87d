#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace tarok::db {

class Query;

enum class FieldType { Unknown, String, Integer, Float, DateTime, Blob };

// One column of the current record. Reads on an empty or closed-but-defined result give
// null: AsString "" and AsInteger/AsFloat 0, as callers rely on; AsDateTime gives an invalid
// QDateTime. Text that is no number (or no date) raises DatabaseError naming the field.
// Floating-point values read AsInteger round to the nearest integer, halves to even.
class Field {
public:
    QString FieldName() const { return m_name; }
    FieldType DataType() const { return m_type; }
    int Index() const { return m_index; } // 0-based position in the query's fields

    QVariant Value() const;    // current value (new value while editing)
    QVariant OldValue() const; // value before the edit
    bool IsNull() const;
    QString AsString() const;
    QString AsStringAt(int row) const; // a stored row's text (0-based), the current record kept
    int AsInteger() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    bool IsBlob() const { return m_type == FieldType::Blob; }
    bool Modified() const; // blob modified flag (set by a write, kept until the record leaves editing)

    // What the controls show for a value (the field's display format); AsString when unset.
    // Kept while the query reopens with the same fields.
    using DisplayFormatter = std::function<QString(const QVariant& value)>;
    void setDisplayFormatter(DisplayFormatter formatter) { m_display = std::move(formatter); }
    bool hasDisplayFormatter() const { return bool(m_display); }
    QString DisplayText() const;
    QString DisplayTextAt(int row) const;

    // Only while editing or inserting (UsageError otherwise); converted to the field's type.
    void setValue(const QVariant& value);
    void setAsString(const QString& value) { setValue(value); }
    void Clear() { setValue(QVariant()); }

private:
    friend class Query;
    QString textOf(const QVariant& value) const;
    Field(Query* owner, int index, QString name, FieldType type)
        : m_owner(owner), m_index(index), m_name(std::move(name)), m_type(type) {}
    Query* m_owner;
    int m_index;
    QString m_name;
    FieldType m_type;
    DisplayFormatter m_display;
};

} // namespace tarok::db
