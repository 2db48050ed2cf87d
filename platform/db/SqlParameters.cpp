/*
 * Finds the named parameters of an SQL text in one pass from left to right, leaving the text
 * itself unchanged. Quoted runs and comments are stepped over whole, so a colon there starts no
 * parameter. Each name found is looked up through indexOf first, which makes repeated names share
 * one index.
 */
#include "platform/db/SqlParameters.h"

namespace tarok::db {

static bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

int SqlParameters::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

SqlParameters SqlParameters::parse(const QString& sql)
{
    SqlParameters out;
    const qsizetype n = sql.size();
    // For ":a + :A" names ends up holding just "a", while the occurrences at 0 and 5, both of
    // length 2, point to index 0.
    auto add = [&out](qsizetype start, qsizetype length, const QString& name) {
        int index = out.indexOf(name);
        if (index < 0) {
            index = int(out.names.size());
            out.names.append(name);
        }
        out.occurrences.append({start, length, index});
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote leaves j at n, so i becomes n + 1 and the scan ends.
            i = j + 1;
        } else if (c == u'-' && next == u'-') {
            qsizetype j = i + 2;
            while (j < n && sql[j] != u'\n' && sql[j] != u'\r') {
                if (sql[j] == u':')
                    out.commentColons.append(j);
                ++j;
            }
            i = j;
        } else if (c == u'/' && next == u'*') {
            // Searching from i + 2 keeps the star of the opening mark from closing the comment as
            // well.
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                end = n;
            for (qsizetype j = i + 2; j < end; ++j) {
                if (sql[j] == u':')
                    out.commentColons.append(j);
            }
            i = end < n ? end + 2 : n;
        } else if (c == u':') {
            // Both characters are passed, or the second colon of "::text" would start a parameter.
            if (next == u':' || next == u'=') {
                i += 2;
            } else if (next == u'"') {
                const qsizetype close = sql.indexOf(u'"', i + 2);
                // Rules out a missing closing quote (-1) and an empty name. With :"ab" at 0, close
                // is 4, so the length is 5 and the name ab.
                if (close > i + 2) {
                    add(i, close - i + 1, sql.mid(i + 2, close - i - 2));
                    i = close + 1;
                } else {
                    ++i;
                }
            } else if (!next.isNull() && isNameChar(next)) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                add(i, j - i, sql.mid(i + 1, j - i - 1));
                i = j;
            } else {
                ++i;
            }
        } else {
            if (c == u'*' && !(i > 0 && sql[i - 1] == u'(' && next == u')'))
                out.hasStar = true;
            ++i;
        }
    }
    return out;
}

} // namespace tarok::db
