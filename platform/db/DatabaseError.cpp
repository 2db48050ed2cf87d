#include "platform/db/DatabaseError.h"

namespace tarok::db {

DatabaseError::DatabaseError(const QString& message, const QString& sql, const QString& driverMessage)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_driverMessage(driverMessage)
{
}

UsageError::UsageError(const QString& message)
    : std::logic_error(message.toStdString())
{
}

} // namespace tarok::db
