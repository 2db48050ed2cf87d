#pragma once
#include <QString>

namespace tarokhost {

// The one wording of a file a command cannot write, whichever command and file: an output, a
// file of the database ("cannot write F: REASON").
QString cannotWrite(const QString& file, const QString& reason);

} // namespace tarokhost
