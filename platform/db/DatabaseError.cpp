#include "platform/db/DatabaseError.h"
#include "platform/memory/OwnedText.h"

namespace tarok::db {

DatabaseError::DatabaseError(const QString& message, const QString& sql, const QString& driverMessage)
    : std::runtime_error(message.toStdString())
    // The error leaves for whoever catches it, a host too, who may keep its texts past the
    // unload of the code that raised it: a literal's characters are copied.
    , m_message(memory::ownedText(message))
    , m_sql(memory::ownedText(sql))
    , m_driverMessage(memory::ownedText(driverMessage))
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
