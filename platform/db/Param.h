#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tarok::db {

enum class ParamType { Unknown, String, Integer, Float, DateTime, Blob };

// One named parameter of a query's text, bound with its type.
class Param {
public:
    explicit Param(QString name = {}) : m_name(std::move(name)) {}
    QString Name() const { return m_name; }
    ParamType DataType() const { return m_type; }
    QVariant Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }
    // False until a value (or a typed null) was given: opening with it unbound is refused.
    bool isBound() const { return m_bound; }

    void setAsString(const QString& v) { m_type = ParamType::String; m_value = v; m_bound = true; }
    void setAsInteger(qint64 v) { m_type = ParamType::Integer; m_value = v; m_bound = true; }
    void setAsFloat(double v) { m_type = ParamType::Float; m_value = v; m_bound = true; }
    void setAsDateTime(const QDateTime& v) { m_type = ParamType::DateTime; m_value = v; m_bound = true; }
    void setAsBlob(const QByteArray& v) { m_type = ParamType::Blob; m_value = v; m_bound = true; }
    void Clear() { m_value = QVariant(); m_bound = true; }
    void setValue(const QVariant& v);
    // Takes another parameter's type and value (bound or not) and keeps its own name, so a
    // parameter of a rewritten text can get back a value kept from the old one.
    void assignValue(const Param& other)
    {
        m_type = other.m_type;
        m_value = other.m_value;
        m_bound = other.m_bound;
    }

private:
    friend class Query;
    QString m_name;
    ParamType m_type = ParamType::Unknown;
    QVariant m_value;
    bool m_bound = false;
};

} // namespace tarok::db
