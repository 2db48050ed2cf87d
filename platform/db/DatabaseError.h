#pragma once
#include "platform/db/Export.h"
#include <QString>
#include <stdexcept>

namespace tarok::db {

// A failure reported by the database engine: the SQL text as the library wrote it and
// the driver's own message.
class TAROK_PUBLIC DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, const QString& sql = {}, const QString& driverMessage = {});
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }
    QString driverMessage() const { return m_driverMessage; }

private:
    QString m_message;
    QString m_sql;
    QString m_driverMessage;
};

// A text a field cannot take as its kind of value, in the words a user reads:
// "'abc' is not a valid floating point value for field 'PRECO'".
class TAROK_PUBLIC ConversionError : public DatabaseError {
public:
    // kind: "integer", "floating point", "date and time"
    ConversionError(const QString& text, const QString& kind, const QString& field);
};

// A programming mistake ("Class::method: what was wrong"): an unknown field, a closed query.
class TAROK_PUBLIC UsageError : public std::logic_error {
public:
    explicit UsageError(const QString& message);
};

} // namespace tarok::db
