#include "platform/db/Dialect.h"
#include "platform/db/StatementPlan.h"
#include <QHash>

namespace tarok::db {

static QHash<QString, Dialect>& dialects()
{
    static QHash<QString, Dialect> registry;
    return registry;
}

void registerDialect(const QString& driverName, Dialect dialect)
{
    dialects().insert(driverName, std::move(dialect));
    // Translations made by the dialect this one replaces must not be reused.
    SqlText::invalidatePlans();
}

Dialect dialectFor(const QString& driverName)
{
    return dialects().value(driverName);
}

} // namespace tarok::db
