#pragma once
#include <QString>
#include <vector>

namespace tarokdb {

// One token of an Oracle SQL or PL/SQL text. Strings, quoted identifiers, comments and
// binds come out whole, so no rewrite ever looks inside them.
struct SqlToken {
    enum Kind { Space, Comment, String, QuotedIdent, Bind, Word, Number, Op };
    Kind kind = Op;
    QString text;

    bool isWord(const char* upper) const { return kind == Word && text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0; }
    bool isOp(const char* op) const { return kind == Op && text == QLatin1String(op); }
    QString upper() const { return text.toUpper(); }
};

// Splits TEXT into tokens; throws DatabaseError for an unterminated string, identifier or comment.
std::vector<SqlToken> lexSql(const QString& text);

} // namespace tarokdb
