#pragma once
#include "tarokdb/SqlLexer.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace tarokdb::detail {

[[noreturn]] void failTranslation(const QString& what, const QString& sql);

// One Oracle SQL statement (no block) as SQLite text.
QString translateStatement(const std::vector<SqlToken>& tokens, const QString& original);

// An anonymous PL/SQL block BEGIN ... END; as the statements that run it in order.
QStringList translateBlock(const std::vector<SqlToken>& tokens, const QString& original);

// Texts beyond the general rules, as their exact SQLite statements; null when none.
const QStringList* translationTableEntry(const QString& oracleSql);

// Tokens joined back into text, one blank between them.
QString joinTokens(const std::vector<SqlToken>& tokens, size_t begin, size_t end);

} // namespace tarokdb::detail
