// Anonymous PL/SQL blocks as a list of SQLite statements run in order on one session.
//
// A block holds procedure calls, DML, COMMIT/ROLLBACK, NULL, IF ... THEN ... [ELSIF ...]
// [ELSE ...] END IF and FOR rec IN (query) LOOP ... END LOOP. Each statement is first
// rewritten in Oracle SQL and then goes through the general translation:
//   - a call p(args) becomes SELECT p(args) FROM DUAL;
//   - an IF evaluates its condition once into a session flag (STANDIN.FLAG_SET), and the
//     statements of a branch carry the flag as a guard: INSERT ... VALUES becomes
//     INSERT ... SELECT ... WHERE guard, UPDATE and DELETE get AND guard, a call WHERE guard;
//     SQL%NOTFOUND / SQL%FOUND / SQL%ROWCOUNT read the row count of the statement before;
//   - a FOR loop runs its body once, set-based, over the loop's query: a call or an
//     INSERT ... VALUES selects from (query) rec, an UPDATE or DELETE keeps the rows for which
//     EXISTS (SELECT 1 FROM (query) rec WHERE its condition), unqualified columns meaning the
//     statement's table as in PL/SQL. Bodies whose statements depend on one another row by
//     row are beyond this and fail loudly where they can be told.
// COMMIT and ROLLBACK come out as the statements "COMMIT" and "ROLLBACK": the caller ends
// the session's open transaction with them and skips them when none is open.
#include "tarokdb/OracleDialect_p.h"

namespace tarokdb::detail {

namespace {

struct Stmt {
    enum Kind { Simple, If, For, Commit, Rollback, Null } kind = Simple;
    std::vector<SqlToken> tokens;                                         // Simple
    std::vector<std::pair<std::vector<SqlToken>, std::vector<Stmt>>> branches; // If: condition, body
    std::vector<Stmt> elseBody;                                           // If
    QString loopVar;                                                      // For
    std::vector<SqlToken> loopQuery;                                      // For: inside the parentheses
    std::vector<Stmt> body;                                               // For
};

struct Loop {
    QString var;
    QString query;
};

class BlockTranslator {
public:
    BlockTranslator(const std::vector<SqlToken>& tokens, const QString& original) : t(tokens), m_sql(original) {}

    QStringList run()
    {
        size_t p = 1; // after BEGIN
        std::vector<Stmt> stmts = parseList(p, {"END"});
        expectWord(p, "END");
        expectSemicolon(p);
        if (p < t.size() && t[p].isOp("/"))
            ++p;
        if (p != t.size())
            fail(QStringLiteral("text after END; of the block"));
        emitList(stmts, QString(), nullptr);
        if (m_out.isEmpty())
            m_out << QStringLiteral("SELECT NULL WHERE 0");
        return m_out;
    }

private:
    [[noreturn]] void fail(const QString& what) const { failTranslation(what, m_sql); }

    void expectWord(size_t& p, const char* w)
    {
        if (p >= t.size() || !t[p].isWord(w))
            fail(QStringLiteral("%1 expected in the block").arg(QLatin1String(w)));
        ++p;
    }
    void expectSemicolon(size_t& p)
    {
        if (p >= t.size() || !t[p].isOp(";"))
            fail(QStringLiteral("; expected in the block"));
        ++p;
    }

    bool atAny(size_t p, std::initializer_list<const char*> words) const
    {
        if (p >= t.size())
            return true;
        for (const char* w : words)
            if (t[p].isWord(w))
                return true;
        return false;
    }

    std::vector<Stmt> parseList(size_t& p, std::initializer_list<const char*> stop)
    {
        std::vector<Stmt> out;
        while (!atAny(p, stop))
            out.push_back(parseStatement(p));
        return out;
    }

    // Tokens up to the next ';' outside parentheses.
    std::vector<SqlToken> untilSemicolon(size_t& p)
    {
        std::vector<SqlToken> out;
        int depth = 0;
        while (p < t.size()) {
            if (t[p].isOp("("))
                ++depth;
            if (t[p].isOp(")"))
                --depth;
            if (depth == 0 && t[p].isOp(";"))
                break;
            out.push_back(t[p++]);
        }
        expectSemicolon(p);
        return out;
    }

    Stmt parseStatement(size_t& p)
    {
        Stmt s;
        const SqlToken& first = t[p];
        if (first.isWord("IF")) {
            s.kind = Stmt::If;
            ++p;
            for (;;) {
                std::vector<SqlToken> cond;
                while (p < t.size() && !t[p].isWord("THEN"))
                    cond.push_back(t[p++]);
                expectWord(p, "THEN");
                std::vector<Stmt> body = parseList(p, {"ELSIF", "ELSE", "END"});
                s.branches.emplace_back(std::move(cond), std::move(body));
                if (p < t.size() && t[p].isWord("ELSIF")) {
                    ++p;
                    continue;
                }
                break;
            }
            if (p < t.size() && t[p].isWord("ELSE")) {
                ++p;
                s.elseBody = parseList(p, {"END"});
            }
            expectWord(p, "END");
            expectWord(p, "IF");
            expectSemicolon(p);
            return s;
        }
        if (first.isWord("FOR")) {
            s.kind = Stmt::For;
            ++p;
            if (p >= t.size() || t[p].kind != SqlToken::Word)
                fail(QStringLiteral("FOR loop without its record name"));
            s.loopVar = t[p++].text;
            expectWord(p, "IN");
            if (p >= t.size() || !t[p].isOp("("))
                fail(QStringLiteral("FOR loop over anything but a parenthesized query"));
            int depth = 0;
            ++p;
            while (p < t.size() && !(depth == 0 && t[p].isOp(")"))) {
                if (t[p].isOp("("))
                    ++depth;
                if (t[p].isOp(")"))
                    --depth;
                s.loopQuery.push_back(t[p++]);
            }
            if (p >= t.size())
                fail(QStringLiteral("unbalanced parenthesis in FOR loop"));
            ++p;
            expectWord(p, "LOOP");
            s.body = parseList(p, {"END"});
            expectWord(p, "END");
            expectWord(p, "LOOP");
            expectSemicolon(p);
            return s;
        }
        if (first.isWord("BEGIN") || first.isWord("DECLARE") || first.isWord("LOOP") || first.isWord("WHILE")
            || first.isWord("EXCEPTION") || first.isWord("RAISE") || first.isWord("RETURN") || first.isWord("EXECUTE"))
            fail(QStringLiteral("%1 in a block").arg(first.upper()));
        s.tokens = untilSemicolon(p);
        if (s.tokens.empty())
            fail(QStringLiteral("empty statement in a block"));
        if (s.tokens.size() == 1 && s.tokens[0].isWord("COMMIT"))
            s.kind = Stmt::Commit;
        else if (s.tokens.size() == 1 && s.tokens[0].isWord("ROLLBACK"))
            s.kind = Stmt::Rollback;
        else if (s.tokens.size() == 1 && s.tokens[0].isWord("NULL"))
            s.kind = Stmt::Null;
        for (const SqlToken& tok : s.tokens)
            if (tok.isOp(":="))
                fail(QStringLiteral("assignment in a block"));
        return s;
    }

    void emitList(const std::vector<Stmt>& stmts, const QString& guard, const Loop* loop)
    {
        for (const Stmt& s : stmts)
            emitStatement(s, guard, loop);
    }

    static QString andJoin(const QStringList& terms)
    {
        QStringList nonEmpty;
        for (const QString& term : terms)
            if (!term.isEmpty())
                nonEmpty << u'(' + term + u')';
        return nonEmpty.join(QLatin1String(" AND "));
    }

    QString conditionText(const std::vector<SqlToken>& cond)
    {
        QStringList parts;
        for (size_t i = 0; i < cond.size(); ++i) {
            if (cond[i].isWord("SQL") && i + 2 < cond.size() && cond[i + 1].isOp("%")) {
                const SqlToken& attr = cond[i + 2];
                if (attr.isWord("NOTFOUND"))
                    parts << QStringLiteral("(STANDIN.SQL_ROWCOUNT() = 0)");
                else if (attr.isWord("FOUND"))
                    parts << QStringLiteral("(STANDIN.SQL_ROWCOUNT() > 0)");
                else if (attr.isWord("ROWCOUNT"))
                    parts << QStringLiteral("STANDIN.SQL_ROWCOUNT()");
                else
                    fail(QStringLiteral("SQL%%1").arg(attr.text));
                i += 2;
                continue;
            }
            parts << cond[i].text;
        }
        if (parts.isEmpty())
            fail(QStringLiteral("IF without a condition"));
        return parts.join(u' ');
    }

    void emitStatement(const Stmt& s, const QString& guard, const Loop* loop)
    {
        switch (s.kind) {
        case Stmt::Null:
            return;
        case Stmt::Commit:
        case Stmt::Rollback:
            if (!guard.isEmpty() || loop)
                fail(QStringLiteral("COMMIT or ROLLBACK inside IF or FOR"));
            m_out << (s.kind == Stmt::Commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            return;
        case Stmt::If: {
            if (loop)
                fail(QStringLiteral("IF inside a FOR loop"));
            QStringList earlier; // flags of the branches before: none of them taken
            for (const auto& [cond, body] : s.branches) {
                const int flag = ++m_flags;
                const QString taken = andJoin(QStringList{guard} << earlier << conditionText(cond));
                add(QStringLiteral("SELECT STANDIN.FLAG_SET(%1, CASE WHEN %2 THEN 1 ELSE 0 END) FROM DUAL").arg(flag).arg(taken));
                emitList(body, QStringLiteral("STANDIN.FLAG_GET(%1) = 1").arg(flag), nullptr);
                earlier << QStringLiteral("STANDIN.FLAG_GET(%1) = 0").arg(flag);
            }
            if (!s.elseBody.empty())
                emitList(s.elseBody, andJoin(QStringList{guard} << earlier), nullptr);
            return;
        }
        case Stmt::For: {
            if (loop)
                fail(QStringLiteral("FOR loop inside a FOR loop"));
            const Loop inner{s.loopVar, joinTokens(s.loopQuery, 0, s.loopQuery.size())};
            emitList(s.body, guard, &inner);
            return;
        }
        case Stmt::Simple:
            emitSimple(s.tokens, guard, loop);
            return;
        }
    }

    static size_t findTop(const std::vector<SqlToken>& tk, size_t from, const char* word)
    {
        int depth = 0;
        for (size_t i = from; i < tk.size(); ++i) {
            if (tk[i].isOp("("))
                ++depth;
            else if (tk[i].isOp(")"))
                --depth;
            else if (depth == 0 && tk[i].isWord(word))
                return i;
        }
        return tk.size();
    }

    bool mentionsLoopVar(const std::vector<SqlToken>& tk, size_t b, size_t e, const Loop* loop) const
    {
        for (size_t i = b; i + 1 < e; ++i)
            if (tk[i].kind == SqlToken::Word && tk[i].text.compare(loop->var, Qt::CaseInsensitive) == 0 && tk[i + 1].isOp("."))
                return true;
        return false;
    }

    // The loop's record as a source of rows. Its columns are renamed (REC.X reads REC.REC__X),
    // so that an unqualified column of the statement keeps meaning the statement's own
    // table, as it does in PL/SQL, and does not fall on the record's column of that name.
    static QString loopSource(std::vector<SqlToken>& tk, const Loop* loop)
    {
        QStringList columns;
        for (size_t i = 0; i + 2 < tk.size(); ++i) {
            if (tk[i].kind == SqlToken::Word && tk[i].text.compare(loop->var, Qt::CaseInsensitive) == 0 && tk[i + 1].isOp(".")
                && tk[i + 2].kind == SqlToken::Word) {
                const QString column = tk[i + 2].text.toUpper();
                tk[i + 2].text = loop->var + QStringLiteral("__") + column;
                if (!columns.contains(column))
                    columns << column;
            }
        }
        if (columns.isEmpty())
            return QStringLiteral("(%1) %2").arg(loop->query, loop->var);
        QStringList renamed;
        for (const QString& c : columns)
            renamed << QStringLiteral("%1 %2__%1").arg(c, loop->var);
        return QStringLiteral("(SELECT %1 FROM (%2)) %3").arg(renamed.join(QLatin1String(", ")), loop->query, loop->var);
    }

    void emitSimple(std::vector<SqlToken> tk, const QString& guard, const Loop* loop)
    {
        const SqlToken first = tk.front();
        if (first.isWord("SELECT"))
            fail(QStringLiteral("SELECT in a block"));
        if (loop && first.isWord("UPDATE") && mentionsLoopVar(tk, 1, findTop(tk, 1, "WHERE"), loop))
            fail(QStringLiteral("UPDATE that sets values of the FOR loop's record"));
        const QString loopFrom = loop ? loopSource(tk, loop) : QString();
        const QString source = loop ? QStringLiteral("FROM ") + loopFrom : QStringLiteral("FROM DUAL");
        if (first.isWord("INSERT")) {
            const size_t values = findTop(tk, 1, "VALUES");
            if (guard.isEmpty() && !loop) {
                add(joinTokens(tk, 0, tk.size()));
                return;
            }
            const QString where = guard.isEmpty() ? QString() : QStringLiteral(" WHERE ") + guard;
            if (values < tk.size()) {
                QString list = joinTokens(tk, values + 1, tk.size()).trimmed();
                if (!list.startsWith(u'(') || !list.endsWith(u')'))
                    fail(QStringLiteral("INSERT ... VALUES without its list"));
                list = list.mid(1, list.size() - 2);
                add(joinTokens(tk, 0, values) + QStringLiteral(" SELECT ") + list + u' ' + source + where);
                return;
            }
            if (loop)
                fail(QStringLiteral("INSERT ... SELECT inside a FOR loop"));
            const size_t select = findTop(tk, 1, "SELECT");
            if (select == tk.size())
                fail(QStringLiteral("INSERT without VALUES or SELECT"));
            add(joinTokens(tk, 0, select) + QStringLiteral(" SELECT * FROM (") + joinTokens(tk, select, tk.size()) + u')' + where);
            return;
        }
        if (first.isWord("UPDATE") || first.isWord("DELETE")) {
            const size_t where = findTop(tk, 1, "WHERE");
            QString condition = where < tk.size() ? joinTokens(tk, where + 1, tk.size()) : QString();
            if (loop)
                condition = QStringLiteral("EXISTS (SELECT 1 FROM %1%2)")
                                .arg(loopFrom, condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
            const QString all = andJoin({condition, guard});
            add(joinTokens(tk, 0, where) + (all.isEmpty() ? QString() : QStringLiteral(" WHERE ") + all));
            return;
        }
        // A procedure call: name[(args)]
        if (first.kind != SqlToken::Word)
            fail(QStringLiteral("statement %1 in a block").arg(first.text));
        add(QStringLiteral("SELECT ") + joinTokens(tk, 0, tk.size()) + u' ' + source
            + (guard.isEmpty() ? QString() : QStringLiteral(" WHERE ") + guard));
    }

    void add(const QString& oracleText)
    {
        std::vector<SqlToken> tokens;
        for (SqlToken& tok : lexSql(oracleText))
            if (tok.kind != SqlToken::Space && tok.kind != SqlToken::Comment)
                tokens.push_back(std::move(tok));
        m_out << translateStatement(tokens, m_sql);
    }

    const std::vector<SqlToken>& t;
    QString m_sql;
    QStringList m_out;
    int m_flags = 0;
};

} // namespace

QStringList translateBlock(const std::vector<SqlToken>& tokens, const QString& original)
{
    return BlockTranslator(tokens, original).run();
}

} // namespace tarokdb::detail
