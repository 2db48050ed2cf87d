#include "tarokdb/OracleDialect_p.h"
#include <QHash>

namespace tarokdb::detail {

// Texts of the library that the general rules cannot translate, each with the exact SQLite
// statements that do the same on the stand-in. Looked up by the whole text before any rule.
// Every text the library sends today goes through the general rules, so the table is
// empty; an entry is the place for a text that a rule would have to special-case.
static const QHash<QString, QStringList>& translationTable()
{
    static const QHash<QString, QStringList> table{};
    return table;
}

const QStringList* translationTableEntry(const QString& oracleSql)
{
    auto it = translationTable().constFind(oracleSql);
    return it == translationTable().constEnd() ? nullptr : &it.value();
}

} // namespace tarokdb::detail
