/*
 * Cuts a text into tokens in one pass from left to right: the first characters pick a branch, the
 * branch moves i past the token, and the slice from start to i becomes its text. Each character
 * lands in exactly one token, spaces and comments included, so joining the texts gives the input
 * back.
 */
#include "tarokdb/SqlLexer.h"
#include "platform/db/DatabaseError.h"

namespace tarokdb {

static bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
static bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

std::vector<SqlToken> lexSql(const QString& text)
{
    std::vector<SqlToken> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // It throws and does not return, so the code after a failed search can rely on a valid end
    // position.
    auto fail = [&](const QString& what) {
        throw tarok::db::DatabaseError(QStringLiteral("Stand-in database: %1").arg(what), text);
    };
    while (i < n) {
        const QChar c = text[i];
        const qsizetype start = i;
        SqlToken t;
        if (c.isSpace()) {
            while (i < n && text[i].isSpace())
                ++i;
            t.kind = SqlToken::Space;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            // The newline stays out of the comment and begins the next Space token.
            while (i < n && text[i] != u'\n')
                ++i;
            t.kind = SqlToken::Comment;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                fail(QStringLiteral("unterminated comment"));
            i = end + 2;
            t.kind = SqlToken::Comment;
        } else if (c == u'\'') {
            ++i;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("unterminated string literal"));
                if (text[i] == u'\'') {
                    // A doubled quote is a quote inside the literal, not its end: 'it''s' is one
                    // token of seven characters, with the quotes kept as written.
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            t.kind = SqlToken::String;
        } else if (c == u'"') {
            const qsizetype end = text.indexOf(u'"', i + 1);
            if (end < 0)
                fail(QStringLiteral("unterminated quoted identifier"));
            i = end + 1;
            t.kind = SqlToken::QuotedIdent;
        } else if (c == u':' && i + 1 < n && (isIdentPart(text[i + 1]) || text[i + 1] == u'"')) {
            // Digits count as name characters, so :1 is a bind as well as :NAME. The pair := fails
            // the test above and becomes an Op.
            ++i;
            if (text[i] == u'"') {
                const qsizetype end = text.indexOf(u'"', i + 1);
                if (end < 0)
                    fail(QStringLiteral("unterminated quoted bind name"));
                i = end + 1;
            } else {
                while (i < n && isIdentPart(text[i]))
                    ++i;
            }
            t.kind = SqlToken::Bind;
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(text[i]))
                ++i;
            t.kind = SqlToken::Word;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text[i + 1].isDigit())) {
            while (i < n && (text[i].isDigit() || text[i] == u'.'))
                ++i;
            // The exponent is taken only when a digit follows: 1e-5 is one Number, but 3em is the
            // Number 3 and the Word em.
            if (i < n && (text[i] == u'e' || text[i] == u'E') && i + 1 < n
                && (text[i + 1].isDigit() || ((text[i + 1] == u'+' || text[i + 1] == u'-') && i + 2 < n && text[i + 2].isDigit()))) {
                i += 2;
                while (i < n && text[i].isDigit())
                    ++i;
            }
            t.kind = SqlToken::Number;
        } else {
            static const char* twoChar[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>", ".."};
            t.kind = SqlToken::Op;
            i += 1;
            // One character is the default; a listed pair takes two, so <= is one Op and not two.
            for (const char* op : twoChar) {
                if (start + 1 < n && text[start] == QLatin1Char(op[0]) && text[start + 1] == QLatin1Char(op[1])) {
                    i = start + 2;
                    break;
                }
            }
        }
        t.text = text.mid(start, i - start);
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace tarokdb
