/*
 * Whitespace is collapsed before measuring: 100 characters stay whole, 101 become 100 and the
 * dots.
 */
#include "host/StatementText.h"

namespace tarokhost {

namespace {
constexpr qsizetype kBriefLength = 100;
}

QString statementInBrief(const QString& sql)
{
    const QString line = sql.simplified();
    return line.size() <= kBriefLength ? line : line.left(kBriefLength) + QStringLiteral("...");
}

} // namespace tarokhost
