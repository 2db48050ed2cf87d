#pragma once
#include <QDate>
#include <QStringView>

namespace tarok::regional {

// A date written "YYYY-MM-DD" and nothing else: no time after it, no blanks, no other
// length. Qt's own ISO reading takes the first ten characters and lets the rest go, so
// "2026-03-02x" would pass for 2 March. Null where the text is not such a date.
QDate isoDate(QStringView text);

} // namespace tarok::regional
