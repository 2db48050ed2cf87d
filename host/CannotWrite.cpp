/*
 * Both texts go in with one arg() call, so a "%2" inside the file name stays literal.
 */
#include "host/CannotWrite.h"

namespace tarokhost {

QString cannotWrite(const QString& file, const QString& reason)
{
    return QStringLiteral("cannot write %1: %2").arg(file, reason);
}

} // namespace tarokhost
