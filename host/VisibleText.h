#pragma once
#include <QString>

namespace tarokhost {

// A text the host prints, with each control character it holds ("\u0000" in a slip file)
// shown as the escape it was written as: printed raw it would cut the line, hide, or pass
// for a field separator.
QString visibleText(const QString& text);

} // namespace tarokhost
