#pragma once
#include <QString>

namespace tarokhost {

// A statement as an error line shows it: on one line, spaces run together, and cut after its
// first words with "...": the whole text of a long query buries the reason in front of it.
QString statementInBrief(const QString& sql);

} // namespace tarokhost
