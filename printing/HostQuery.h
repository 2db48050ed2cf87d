#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

// Header-only: the host and the library compile these classes alike, so the window
// the host fills is the window the library reads.
namespace tarok::printing {

// A query of the host's window as the layouts see it: rows with named columns,
// walked First..Eof. The host loads the rows (or a source that runs its SQL on Open);
// Close and Open run the source again, as the host's query would.
class HostQuery {
public:
    using Row = std::vector<QVariant>;
    using Source = std::function<void(HostQuery& query)>; // calls setRows

    class Field {
    public:
        Field(const HostQuery* q, int column) : m_q(q), m_column(column) {}
        QVariant Value() const { return m_q->value(m_column); }
        bool IsNull() const { return Value().isNull(); }
        QString AsString() const
        {
            const QVariant v = Value();
            if (v.isNull())
                return {};
            if (v.typeId() == QMetaType::Double) {
                const double d = v.toDouble();
                // Whole numbers print without a fraction; one beyond 64 bits is no whole count.
                if (std::fabs(d) < 9.2e18 && d == std::trunc(d))
                    return QString::number(static_cast<qint64>(d));
                return QString::number(d, 'g', 15);
            }
            return v.toString();
        }
        double AsFloat() const { return Value().toDouble(); }
        int AsInteger() const { return Value().toInt(); }
        // Day count with the time as fraction, day 0 being 30 December 1899.
        double AsDateTime() const
        {
            const QVariant v = Value();
            if (v.isNull())
                return 0;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                return v.toDouble();
            QDateTime dt = v.toDateTime();
            if (!dt.isValid())
                dt = QDateTime(v.toDate(), QTime(0, 0));
            if (!dt.isValid())
                return 0;
            const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
            return base.daysTo(dt) + dt.time().msecsSinceStartOfDay() / 86400000.0;
        }

    private:
        const HostQuery* m_q;
        int m_column;
    };

    explicit HostQuery(QString name = {}) : m_name(std::move(name)) {}

    QString name() const { return m_name; }

    // The SQL the host loaded; layouts that rebuild the query replace it and reopen.
    QStringList SQL;
    Source source;

    void setRows(QStringList columns, std::vector<Row> rows)
    {
        m_columns = std::move(columns);
        m_rows = std::move(rows);
        m_index.clear();
        for (int i = 0; i < m_columns.size(); ++i)
            m_index.insert(m_columns[i].toUpper(), i);
        m_active = true;
        First();
    }

    void Open()
    {
        if (source)
            source(*this);
        m_active = true;
        First();
    }
    void Close() { m_active = false; }
    bool Active() const { return m_active; }

    void First()
    {
        m_cursor = 0;
        m_eof = m_rows.empty();
    }
    // Past the last row the cursor stays on it and Eof turns true, as a dataset does.
    void Next()
    {
        if (m_cursor + 1 < static_cast<int>(m_rows.size()))
            ++m_cursor;
        else
            m_eof = true;
    }
    // Moves to the row of a bookmark (its record number, from 1), as a grid's selection does.
    void GotoBookmark(int recNo)
    {
        if (!m_active || recNo < 1 || recNo > static_cast<int>(m_rows.size()))
            throw std::logic_error(QStringLiteral("HostQuery::GotoBookmark: %1 has no row %2")
                                       .arg(m_name)
                                       .arg(recNo)
                                       .toStdString());
        m_cursor = recNo - 1;
        m_eof = false;
    }
    bool Eof() const { return !m_active || m_eof; }
    bool IsEmpty() const { return m_rows.empty(); }
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    int RecNo() const { return m_rows.empty() ? 0 : m_cursor + 1; }

    // Called with each column a layout asks of a query, before it is looked up; set by the
    // tests that check the documented print context against the layouts, null otherwise.
    using FieldLookup = void (*)(const HostQuery& query, const QString& column);
    static inline FieldLookup fieldLookup = nullptr;

    Field FieldByName(const QString& column) const
    {
        if (fieldLookup)
            fieldLookup(*this, column);
        const auto it = m_index.constFind(column.toUpper());
        if (it == m_index.constEnd())
            throw std::logic_error(QStringLiteral("HostQuery::FieldByName: %1 has no field %2 (fields: %3)")
                                       .arg(m_name, column, m_columns.join(QLatin1Char(',')))
                                       .toStdString());
        return Field(this, *it);
    }
    bool hasField(const QString& column) const { return m_index.contains(column.toUpper()); }
    QStringList columns() const { return m_columns; }
    const std::vector<Row>& rows() const { return m_rows; }

private:
    QVariant value(int column) const
    {
        if (!m_active || m_rows.empty())
            return {};
        const Row& row = m_rows[m_cursor];
        return column < static_cast<int>(row.size()) ? row[column] : QVariant();
    }

    QString m_name;
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<Row> m_rows;
    int m_cursor = 0;
    bool m_eof = true;
    bool m_active = false;
};

} // namespace tarok::printing
