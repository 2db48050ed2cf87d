#include "platform/db/DatabaseError.h"

namespace tarok::db {

DatabaseError::DatabaseError(const QString& message, const QString& sql, const QString& driverMessage)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_driverMessage(driverMessage)
{
}

ConversionError::ConversionError(const QString& text, const QString& kind, const QString& field)
    : DatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'").arg(text, kind, field))
{
}

UsageError::UsageError(const QString& message)
    : std::logic_error(message.toStdString())
{
}

} // namespace tarok::db
