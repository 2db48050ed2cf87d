/*
 * Tests the shape of the text first, then turns its digits into numbers and leaves month lengths
 * and leap years to QDate.
 */
#include "platform/locale/IsoDate.h"

namespace tarok::regional {

namespace {
// The caller checks the length first, since the text is indexed here without a bound; only 0 to 9
// pass.
bool digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

int number(QStringView digits)
{
    int n = 0;
    for (QChar c : digits)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}
} // namespace

QDate isoDate(QStringView text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-' || !digitsAt(text, 0, 4) || !digitsAt(text, 5, 2)
        || !digitsAt(text, 8, 2))
        return {};
    const QDate date(number(text.mid(0, 4)), number(text.mid(5, 2)), number(text.mid(8, 2)));
    return date.isValid() ? date : QDate();
}

} // namespace tarok::regional
