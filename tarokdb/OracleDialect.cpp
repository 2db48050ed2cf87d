// The Oracle-to-SQLite dialect step: general rewrites on a token tree.
//
// The text is tokenized (strings, quoted identifiers, comments and binds stay whole), the
// parentheses become groups, and each level is rewritten outside-in:
//   1. query blocks: select-list names made upper case the way Oracle reports them, and
//      "(+)" outer joins turned into LEFT JOINs;
//   2. ORDER BY terms get Oracle's NULL ordering (NULLS LAST ascending, FIRST descending);
//   3. names: package and stored functions mapped to their registered SQLite names,
//      seq.NEXTVAL, USER, SYSDATE, FROM DUAL dropped, NVL, DECODE (NULL matches NULL),
//      TO_CHAR/TO_DATE/TO_NUMBER/TRUNC and the string functions that must give NULL for '';
//      division made exact (SQLite divides two integers as integers);
//      '' becomes NULL; quoted bind names become plain SQLite names;
//   4. the groups, recursively;
//   5. "||" operands read NULL as the empty text.
// Anything the stand-in does not know fails loudly with the construct's name.
#include "tarokdb/StandIn.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "tarokdb/OracleDialect_p.h"
#include "tarokdb/ServerFunctions.h"
#include <QHash>
#include <QMutex>
#include <QSet>

namespace tarokdb::detail {

void failTranslation(const QString& what, const QString& sql)
{
    throw tarok::db::DatabaseError(QStringLiteral("Stand-in database cannot translate: %1").arg(what), sql);
}

QString joinTokens(const std::vector<SqlToken>& tokens, size_t begin, size_t end)
{
    QStringList parts;
    for (size_t i = begin; i < end && i < tokens.size(); ++i)
        parts << tokens[i].text;
    return parts.join(u' ');
}

namespace {

struct Node {
    SqlToken tok;
    bool group = false;
    std::vector<Node> kids;
};
using Seq = std::vector<Node>;

Node word(const QString& text) { return Node{SqlToken{SqlToken::Word, text}, false, {}}; }
Node op(const QString& text) { return Node{SqlToken{SqlToken::Op, text}, false, {}}; }
Node str(const QString& text) { return Node{SqlToken{SqlToken::String, text}, false, {}}; }
Node quoted(const QString& name) { return Node{SqlToken{SqlToken::QuotedIdent, u'"' + name + u'"'}, false, {}}; }
Node groupOf(Seq kids) { return Node{SqlToken{SqlToken::Op, QStringLiteral("(")}, true, std::move(kids)}; }

bool isKw(const Node& n, const char* upper) { return !n.group && n.tok.isWord(upper); }
bool isOpN(const Node& n, const char* o) { return !n.group && n.tok.isOp(o); }
bool isOuterMark(const Node& n) { return n.group && n.kids.size() == 1 && isOpN(n.kids[0], "+"); }

const QSet<QString>& schemas()
{
    static const QSet<QString> s{QStringLiteral("TAROK"), QStringLiteral("TAROK_VEN"), QStringLiteral("TAROK_FIN"),
        QStringLiteral("TAROK_FIS"), QStringLiteral("TAROK_MAT"), QStringLiteral("TAROK_PCP"),
        QStringLiteral("TAROK_FRO"), QStringLiteral("TAROK_RH")};
    return s;
}

// Words that may stand before a parenthesis without being a function name.
const QSet<QString>& keywordsBeforeGroup()
{
    static const QSet<QString> s{QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("IN"),
        QStringLiteral("EXISTS"), QStringLiteral("VALUES"), QStringLiteral("ON"), QStringLiteral("USING"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("CASE"),
        QStringLiteral("AS"), QStringLiteral("BY"), QStringLiteral("OVER"), QStringLiteral("IS"),
        QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("UNION"), QStringLiteral("ALL"),
        QStringLiteral("DISTINCT"), QStringLiteral("SET"), QStringLiteral("JOIN"), QStringLiteral("HAVING"),
        QStringLiteral("END"), QStringLiteral("ANY"), QStringLiteral("SOME"), QStringLiteral("INTERSECT"),
        QStringLiteral("MINUS"), QStringLiteral("EXCEPT"), QStringLiteral("RETURN"), QStringLiteral("INTO")};
    return s;
}

// Oracle built-ins: those SQLite has under the same name, and those the stand-in supplies.
const QHash<QString, QString>& builtinFunctions()
{
    static const QHash<QString, QString> s{
        {QStringLiteral("NVL"), QStringLiteral("coalesce")},
        {QStringLiteral("TO_CHAR"), QStringLiteral("tarok_to_char")},
        {QStringLiteral("TO_DATE"), QStringLiteral("tarok_to_date")},
        {QStringLiteral("TO_NUMBER"), QStringLiteral("tarok_to_number")},
        {QStringLiteral("TRUNC"), QStringLiteral("tarok_trunc")},
        {QStringLiteral("SUBSTR"), QStringLiteral("tarok_substr")},
        {QStringLiteral("TRIM"), QStringLiteral("tarok_trim")},
        {QStringLiteral("LTRIM"), QStringLiteral("tarok_ltrim")},
        {QStringLiteral("RTRIM"), QStringLiteral("tarok_rtrim")},
        {QStringLiteral("UPPER"), QStringLiteral("tarok_upper")},
        {QStringLiteral("LOWER"), QStringLiteral("tarok_lower")},
        {QStringLiteral("REPLACE"), QStringLiteral("tarok_replace")},
        {QStringLiteral("LPAD"), QStringLiteral("tarok_lpad")},
        {QStringLiteral("RPAD"), QStringLiteral("tarok_rpad")},
        {QStringLiteral("COUNT"), QStringLiteral("count")},
        {QStringLiteral("SUM"), QStringLiteral("sum")},
        {QStringLiteral("MIN"), QStringLiteral("min")},
        {QStringLiteral("MAX"), QStringLiteral("max")},
        {QStringLiteral("AVG"), QStringLiteral("avg")},
        {QStringLiteral("ABS"), QStringLiteral("abs")},
        {QStringLiteral("ROUND"), QStringLiteral("tarok_round")},
        {QStringLiteral("COALESCE"), QStringLiteral("coalesce")},
        {QStringLiteral("NULLIF"), QStringLiteral("nullif")},
        {QStringLiteral("LENGTH"), QStringLiteral("tarok_length")},
        {QStringLiteral("INSTR"), QStringLiteral("instr")},
        {QStringLiteral("CAST"), QStringLiteral("cast")},
    };
    return s;
}

const QSet<QString>& unsupportedWords()
{
    static const QSet<QString> s{QStringLiteral("ROWNUM"), QStringLiteral("PRIOR"), QStringLiteral("MERGE"),
        QStringLiteral("SYSTIMESTAMP")};
    return s;
}

class Translator {
public:
    explicit Translator(const QString& original) : m_sql(original) {}

    Seq parse(const std::vector<SqlToken>& tokens)
    {
        std::vector<Seq> stack(1);
        for (const SqlToken& t : tokens) {
            if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
                continue;
            if (t.isOp("(")) {
                stack.emplace_back();
            } else if (t.isOp(")")) {
                if (stack.size() == 1)
                    fail(QStringLiteral("unbalanced parenthesis"));
                Seq kids = std::move(stack.back());
                stack.pop_back();
                stack.back().push_back(groupOf(std::move(kids)));
            } else if (t.kind == SqlToken::String && t.text.startsWith(u'"')) {
                fail(QStringLiteral("double-quoted string"));
            } else {
                stack.back().push_back(Node{t, false, {}});
            }
        }
        if (stack.size() != 1)
            fail(QStringLiteral("unbalanced parenthesis"));
        return std::move(stack.front());
    }

    void rewriteStatement(Seq& s)
    {
        if (s.empty())
            fail(QStringLiteral("empty statement"));
        if (isKw(s[0], "MERGE"))
            fail(QStringLiteral("MERGE"));
        // Oracle's DELETE takes its table without FROM.
        if (isKw(s[0], "DELETE") && (s.size() < 2 || !isKw(s[1], "FROM")))
            s.insert(s.begin() + 1, word(QStringLiteral("FROM")));
        rewrite(s);
    }

    QString serialize(const Seq& s) const
    {
        QString out;
        serializeInto(s, out);
        return out;
    }

private:
    [[noreturn]] void fail(const QString& what) const { failTranslation(what, m_sql); }

    void serializeInto(const Seq& s, QString& out) const
    {
        for (size_t i = 0; i < s.size(); ++i) {
            const Node& n = s[i];
            if (isOuterMark(n))
                fail(QStringLiteral("outer join (+) in a condition that is not a plain AND term of WHERE"));
            const bool noSpaceBefore = out.isEmpty() || out.endsWith(u'(') || out.endsWith(u'.')
                || isOpN(n, ",") || isOpN(n, ".") || isOpN(n, ")");
            if (!noSpaceBefore)
                out += u' ';
            if (n.group) {
                out += u'(';
                serializeInto(n.kids, out);
                out += u')';
            } else {
                out += n.tok.text;
            }
        }
    }

    // Upper-case text without blanks, as Oracle names an unaliased select item.
    static QString defaultName(const Seq& s, size_t b, size_t e)
    {
        QString out;
        for (size_t i = b; i < e; ++i) {
            const Node& n = s[i];
            if (n.group) {
                out += u'(' + defaultName(n.kids, 0, n.kids.size()) + u')';
            } else if (n.tok.kind == SqlToken::QuotedIdent) {
                out += n.tok.text.mid(1, n.tok.text.size() - 2);
            } else if (n.tok.kind == SqlToken::String) {
                out += n.tok.text;
            } else if (n.tok.kind == SqlToken::Bind) {
                out += n.tok.text.mid(1).toUpper(); // no bind marker inside a name
            } else {
                out += n.tok.text.toUpper();
            }
        }
        return out;
    }

    static std::vector<std::pair<size_t, size_t>> splitTop(const Seq& s, size_t b, size_t e, const char* sep)
    {
        std::vector<std::pair<size_t, size_t>> parts;
        size_t start = b;
        for (size_t i = b; i < e; ++i) {
            if (isOpN(s[i], sep)) {
                parts.emplace_back(start, i);
                start = i + 1;
            }
        }
        parts.emplace_back(start, e);
        return parts;
    }

    static size_t findKw(const Seq& s, size_t b, size_t e, const char* kw)
    {
        for (size_t i = b; i < e; ++i)
            if (isKw(s[i], kw))
                return i;
        return e;
    }

    // A dotted name starting at i: the number of nodes it spans (0 when none).
    static size_t chainLength(const Seq& s, size_t i)
    {
        if (i >= s.size() || s[i].group || (s[i].tok.kind != SqlToken::Word && s[i].tok.kind != SqlToken::QuotedIdent))
            return 0;
        size_t j = i + 1;
        while (j + 1 < s.size() && isOpN(s[j], ".") && !s[j + 1].group
            && (s[j + 1].tok.kind == SqlToken::Word || s[j + 1].tok.kind == SqlToken::QuotedIdent || s[j + 1].tok.isOp("*")))
            j += 2;
        return j - i;
    }

    static QStringList chainParts(const Seq& s, size_t i, size_t len)
    {
        QStringList parts;
        for (size_t k = i; k < i + len; k += 2) {
            const SqlToken& t = s[k].tok;
            parts << (t.kind == SqlToken::QuotedIdent ? t.text.mid(1, t.text.size() - 2) : t.text.toUpper());
        }
        return parts;
    }

    void rewrite(Seq& s)
    {
        rewriteQueryBlocks(s);
        rewriteOrderBy(s);
        rewriteNames(s);
        for (Node& n : s)
            if (n.group)
                rewrite(n.kids);
        rewriteConcat(s);
    }

    // --- 1. query blocks -------------------------------------------------------------

    void rewriteQueryBlocks(Seq& s)
    {
        std::vector<size_t> starts;
        for (size_t i = 0; i < s.size(); ++i)
            if (isKw(s[i], "SELECT"))
                starts.push_back(i);
        // From the last block backwards, so that earlier indices stay valid.
        for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
            const size_t b = *it;
            size_t e = s.size();
            for (size_t i = b + 1; i < s.size(); ++i) {
                if (isKw(s[i], "UNION") || isKw(s[i], "INTERSECT") || isKw(s[i], "MINUS") || isKw(s[i], "EXCEPT")
                    || isKw(s[i], "SELECT")) {
                    e = i;
                    break;
                }
            }
            rewriteOuterJoins(s, b, e);
            nameSelectItems(s, b, e);
        }
        for (Node& n : s)
            if (isKw(n, "MINUS"))
                n.tok.text = QStringLiteral("EXCEPT");
    }

    void nameSelectItems(Seq& s, size_t b, size_t e)
    {
        size_t listStart = b + 1;
        while (listStart < e && (isKw(s[listStart], "DISTINCT") || isKw(s[listStart], "ALL") || isKw(s[listStart], "UNIQUE"))) {
            if (isKw(s[listStart], "UNIQUE"))
                s[listStart].tok.text = QStringLiteral("DISTINCT");
            ++listStart;
        }
        const size_t listEnd = findKw(s, listStart, e, "FROM");
        if (findKw(s, listStart, listEnd, "INTO") != listEnd)
            fail(QStringLiteral("SELECT ... INTO"));
        auto items = splitTop(s, listStart, listEnd, ",");
        // Back to front: inserting an alias shifts what follows.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            auto [ib, ie] = *it;
            if (ib >= ie)
                continue;
            const Node& last = s[ie - 1];
            if (isOpN(last, "*"))
                continue;
            const bool hasSeveral = ie - ib >= 2;
            if (hasSeveral && !last.group && last.tok.kind == SqlToken::QuotedIdent && !isOpN(s[ie - 2], "."))
                continue; // expr "Alias": Oracle keeps the quoted name as written
            const bool afterOperand = hasSeveral && (s[ie - 2].group || s[ie - 2].tok.kind != SqlToken::Op);
            if (afterOperand && !last.group && last.tok.kind == SqlToken::Word && !isKw(last, "END") && !isKw(last, "NULL")) {
                s[ie - 1] = quoted(last.tok.text.toUpper());
                continue;
            }
            QString name;
            const size_t chain = chainLength(s, ib);
            if (chain == ie - ib) {
                const QStringList parts = chainParts(s, ib, chain);
                const bool function = parts.size() > 1 && (schemas().contains(parts.front()) || findServerFunction(parts.join(u'.')));
                name = function ? parts.join(u'.') : parts.back();
            } else {
                name = defaultName(s, ib, ie);
            }
            s.insert(s.begin() + ie, quoted(name));
        }
    }

    void rewriteOuterJoins(Seq& s, size_t b, size_t e)
    {
        const size_t from = findKw(s, b, e, "FROM");
        if (from == e)
            return;
        const size_t where = findKw(s, from, e, "WHERE");
        size_t fromEnd = where;
        for (const char* kw : {"GROUP", "HAVING", "ORDER"})
            fromEnd = std::min(fromEnd, findKw(s, from, e, kw));
        if (where == e)
            return;
        size_t whereEnd = e;
        for (const char* kw : {"GROUP", "HAVING", "ORDER"})
            whereEnd = std::min(whereEnd, findKw(s, where, e, kw));

        // WHERE terms at the top level, the AND of BETWEEN x AND y kept inside its term.
        std::vector<std::pair<size_t, size_t>> terms;
        size_t start = where + 1;
        int between = 0;
        bool anyOuter = false;
        for (size_t i = where + 1; i < whereEnd; ++i) {
            if (isKw(s[i], "BETWEEN"))
                ++between;
            if (isOuterMark(s[i]))
                anyOuter = true;
            if (isKw(s[i], "AND")) {
                if (between > 0) {
                    --between;
                    continue;
                }
                terms.emplace_back(start, i);
                start = i + 1;
            }
        }
        terms.emplace_back(start, whereEnd);
        if (!anyOuter)
            return;

        struct Item {
            Seq nodes;
            QString name;
            Seq on;
        };
        std::vector<Item> items;
        for (auto [ib, ie] : splitTop(s, from + 1, fromEnd, ",")) {
            if (ib >= ie)
                fail(QStringLiteral("empty FROM item"));
            Item item;
            item.nodes.assign(s.begin() + ib, s.begin() + ie);
            const Node& last = s[ie - 1];
            if (!last.group && (last.tok.kind == SqlToken::Word || last.tok.kind == SqlToken::QuotedIdent))
                item.name = chainParts(s, ie - 1, 1).front();
            for (size_t k = ib; k < ie; ++k)
                if (isKw(s[k], "JOIN"))
                    fail(QStringLiteral("outer join (+) mixed with JOIN syntax"));
            items.push_back(std::move(item));
        }

        Seq rest;
        for (auto [tb, te] : terms) {
            Seq term(s.begin() + tb, s.begin() + te);
            QString target;
            Seq cleaned;
            for (size_t k = 0; k < term.size(); ++k) {
                if (!isOuterMark(term[k])) {
                    cleaned.push_back(term[k]);
                    continue;
                }
                // The qualifier of the column that carries the mark: alias.column (+)
                if (k < 3 || !isOpN(term[k - 2], "."))
                    fail(QStringLiteral("outer join (+) on a column without its table alias"));
                const QString qualifier = chainParts(term, k - 3, 1).front();
                if (!target.isEmpty() && target.compare(qualifier, Qt::CaseInsensitive) != 0)
                    fail(QStringLiteral("outer join (+) on two tables in one condition"));
                target = qualifier;
            }
            if (target.isEmpty()) {
                if (!rest.empty())
                    rest.push_back(word(QStringLiteral("AND")));
                rest.insert(rest.end(), term.begin(), term.end());
                continue;
            }
            for (const Node& n : cleaned)
                if (isKw(n, "OR"))
                    fail(QStringLiteral("outer join (+) inside OR"));
            auto item = std::find_if(items.begin(), items.end(),
                [&](const Item& i) { return i.name.compare(target, Qt::CaseInsensitive) == 0; });
            if (item == items.end())
                fail(QStringLiteral("outer join (+) on %1, which is not in the FROM list").arg(target));
            if (!item->on.empty())
                item->on.push_back(word(QStringLiteral("AND")));
            item->on.push_back(groupOf(std::move(cleaned)));
        }

        Seq joined;
        for (const Item& item : items) {
            if (!item.on.empty())
                continue;
            if (!joined.empty())
                joined.push_back(op(QStringLiteral(",")));
            joined.insert(joined.end(), item.nodes.begin(), item.nodes.end());
        }
        if (joined.empty())
            fail(QStringLiteral("outer join (+) on every table of the FROM list"));
        for (const Item& item : items) {
            if (item.on.empty())
                continue;
            joined.push_back(word(QStringLiteral("LEFT")));
            joined.push_back(word(QStringLiteral("JOIN")));
            joined.insert(joined.end(), item.nodes.begin(), item.nodes.end());
            joined.push_back(word(QStringLiteral("ON")));
            joined.insert(joined.end(), item.on.begin(), item.on.end());
        }
        Seq replacement = joined;
        if (!rest.empty()) {
            replacement.push_back(word(QStringLiteral("WHERE")));
            replacement.insert(replacement.end(), rest.begin(), rest.end());
        }
        // FROM items and WHERE are adjacent here: what lies between fromEnd and where is nothing.
        s.erase(s.begin() + from + 1, s.begin() + whereEnd);
        s.insert(s.begin() + from + 1, replacement.begin(), replacement.end());
    }

    // --- 2. NULL ordering ------------------------------------------------------------

    static void rewriteOrderBy(Seq& s)
    {
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            if (!isKw(s[i], "ORDER") || !isKw(s[i + 1], "BY"))
                continue;
            size_t e = s.size();
            for (size_t k = i + 2; k < s.size(); ++k) {
                if (isKw(s[k], "ROWS") || isKw(s[k], "RANGE") || isKw(s[k], "UNION") || isKw(s[k], "LIMIT")) {
                    e = k;
                    break;
                }
            }
            auto terms = splitTop(s, i + 2, e, ",");
            for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
                auto [tb, te] = *it;
                if (tb >= te)
                    continue;
                bool hasNulls = false;
                for (size_t k = tb; k < te; ++k)
                    hasNulls = hasNulls || isKw(s[k], "NULLS");
                if (hasNulls)
                    continue;
                const bool desc = isKw(s[te - 1], "DESC");
                s.insert(s.begin() + te, {word(QStringLiteral("NULLS")), word(desc ? QStringLiteral("FIRST") : QStringLiteral("LAST"))});
            }
        }
    }

    // --- 3. names, functions, literals ------------------------------------------------

    void rewriteNames(Seq& s)
    {
        for (size_t i = 0; i < s.size(); ++i) {
            Node& n = s[i];
            if (n.group)
                continue;
            if (n.tok.kind == SqlToken::String) {
                if (n.tok.text == QLatin1String("''"))
                    n = word(QStringLiteral("NULL")); // Oracle: the empty text is NULL
                continue;
            }
            if (isOpN(n, "/")) {
                // Oracle divides numbers exactly; SQLite divides two integers as integers.
                s.insert(s.begin() + i, {op(QStringLiteral("*")), Node{SqlToken{SqlToken::Number, QStringLiteral("1.0")}, false, {}}});
                i += 2;
                continue;
            }
            if (n.tok.kind == SqlToken::Bind) {
                n.tok.text = sqliteBindName(n.tok.text);
                continue;
            }
            if (n.tok.kind != SqlToken::Word && n.tok.kind != SqlToken::QuotedIdent)
                continue;
            const size_t len = chainLength(s, i);
            const QStringList parts = chainParts(s, i, len);
            const QString full = parts.join(u'.');
            const bool prevIsDot = i > 0 && isOpN(s[i - 1], ".");
            if (prevIsDot) {
                continue;
            }
            const bool nextIsGroup = i + len < s.size() && s[i + len].group;
            const bool afterInto = i > 0 && (isKw(s[i - 1], "INTO") || isKw(s[i - 1], "UPDATE") || isKw(s[i - 1], "TABLE"));

            if (parts.size() >= 2 && (parts.back() == QLatin1String("NEXTVAL") || parts.back() == QLatin1String("CURRVAL"))) {
                const QString fn = parts.back() == QLatin1String("NEXTVAL") ? QStringLiteral("tarok_nextval") : QStringLiteral("tarok_currval");
                const QString seq = QStringList(parts.mid(0, parts.size() - 1)).join(u'.');
                Seq replacement{word(fn), groupOf({str(u'\'' + seq + u'\'')})};
                s.erase(s.begin() + i, s.begin() + i + len);
                s.insert(s.begin() + i, replacement.begin(), replacement.end());
                ++i;
                continue;
            }
            if (n.tok.kind == SqlToken::Word && (parts.size() > 1 || !afterInto)) {
                if (const ServerFunction* f = findServerFunction(full)) {
                    s.erase(s.begin() + i, s.begin() + i + len);
                    s.insert(s.begin() + i, word(QString::fromLatin1(f->sqliteName)));
                    if (!(i + 1 < s.size() && s[i + 1].group))
                        s.insert(s.begin() + i + 1, groupOf({}));
                    ++i;
                    continue;
                }
            }
            if (parts.size() >= 3 && schemas().contains(parts.front()))
                fail(QStringLiteral("package function %1 is not known to the stand-in").arg(full));
            if (parts.size() == 2 && schemas().contains(parts.front()) && nextIsGroup && !afterInto)
                fail(QStringLiteral("stored function %1 is not known to the stand-in").arg(full));
            if (len > 1) {
                i += len - 1;
                continue;
            }
            if (n.tok.kind != SqlToken::Word)
                continue;
            const QString up = n.tok.upper();
            if (unsupportedWords().contains(up))
                fail(up);
            if (up == QLatin1String("CONNECT") && i + 1 < s.size() && isKw(s[i + 1], "BY"))
                fail(QStringLiteral("CONNECT BY"));
            if (up == QLatin1String("START") && i + 1 < s.size() && isKw(s[i + 1], "WITH"))
                fail(QStringLiteral("START WITH"));
            if (up == QLatin1String("FOR") && i + 1 < s.size() && isKw(s[i + 1], "UPDATE"))
                fail(QStringLiteral("SELECT ... FOR UPDATE"));
            if (up == QLatin1String("DUAL") && i > 0 && isKw(s[i - 1], "FROM")) {
                s.erase(s.begin() + i - 1, s.begin() + i + 1);
                i -= 2;
                continue;
            }
            if (nextIsGroup && !afterInto && !keywordsBeforeGroup().contains(up)) {
                if (up == QLatin1String("DECODE")) {
                    rewriteDecode(s, i);
                    continue;
                }
                auto builtin = builtinFunctions().constFind(up);
                if (builtin == builtinFunctions().constEnd())
                    fail(QStringLiteral("function %1 is not known to the stand-in").arg(up));
                n.tok.text = builtin.value();
                continue;
            }
            if (up == QLatin1String("USER") || up == QLatin1String("SYSDATE")) {
                n.tok.text = up == QLatin1String("USER") ? QStringLiteral("tarok_user") : QStringLiteral("tarok_sysdate");
                s.insert(s.begin() + i + 1, groupOf({}));
                ++i;
            }
        }
    }

    // DECODE(e, s1, r1, ..., [default]) as CASE with IS, so that NULL matches NULL.
    void rewriteDecode(Seq& s, size_t i)
    {
        Seq& args = s[i + 1].kids;
        auto ranges = splitTop(args, 0, args.size(), ",");
        if (ranges.size() < 3)
            fail(QStringLiteral("DECODE with fewer than three arguments"));
        auto arg = [&](size_t k) { return groupOf(Seq(args.begin() + ranges[k].first, args.begin() + ranges[k].second)); };
        Seq c{word(QStringLiteral("CASE"))};
        size_t k = 1;
        for (; k + 1 < ranges.size(); k += 2) {
            c.push_back(word(QStringLiteral("WHEN")));
            c.push_back(arg(0));
            c.push_back(word(QStringLiteral("IS")));
            c.push_back(arg(k));
            c.push_back(word(QStringLiteral("THEN")));
            c.push_back(arg(k + 1));
        }
        if (k < ranges.size()) {
            c.push_back(word(QStringLiteral("ELSE")));
            c.push_back(arg(k));
        }
        c.push_back(word(QStringLiteral("END")));
        Node replacement = groupOf(std::move(c));
        s.erase(s.begin() + i, s.begin() + i + 2);
        s.insert(s.begin() + i, std::move(replacement));
    }

    // --- 5. concatenation -------------------------------------------------------------

    // Oracle's || reads NULL as the empty text, and an empty result is NULL again: each
    // chain a || b || c becomes nullif(coalesce(a, '') || coalesce(b, '') || ..., '').
    // Operands are the primaries beside the operator (SQLite's || binds tighter than
    // anything else, so that is what it concatenates).
    static std::pair<size_t, size_t> leftOperand(const Seq& s, size_t i)
    {
        size_t lb = i - 1;
        if (s[lb].group && lb > 0 && !s[lb - 1].group && s[lb - 1].tok.kind == SqlToken::Word
            && !keywordsBeforeGroup().contains(s[lb - 1].tok.upper()))
            --lb;
        while (lb >= 2 && isOpN(s[lb - 1], ".") && !s[lb].group)
            lb -= 2;
        return {lb, i};
    }

    static std::pair<size_t, size_t> rightOperand(const Seq& s, size_t i)
    {
        size_t re = i + 2;
        if (!s[i + 1].group && s[i + 1].tok.kind == SqlToken::Word && re < s.size() && s[re].group
            && !keywordsBeforeGroup().contains(s[i + 1].tok.upper()))
            ++re;
        else
            while (re + 1 < s.size() && isOpN(s[re], ".") && !s[re + 1].group)
                re += 2;
        return {i + 1, re};
    }

    static void rewriteConcat(Seq& s)
    {
        for (size_t i = 0; i < s.size(); ++i) {
            if (!isOpN(s[i], "||") || i == 0 || i + 1 >= s.size())
                continue;
            std::vector<std::pair<size_t, size_t>> operands{leftOperand(s, i)};
            size_t at = i;
            for (;;) {
                operands.push_back(rightOperand(s, at));
                at = operands.back().second;
                if (at + 1 < s.size() && isOpN(s[at], "||"))
                    continue;
                break;
            }
            Seq chain;
            for (auto [b, e] : operands) {
                if (!chain.empty())
                    chain.push_back(op(QStringLiteral("||")));
                if (e == b + 1 && !s[b].group && s[b].tok.kind == SqlToken::String) {
                    chain.push_back(s[b]);
                    continue;
                }
                Seq inner(s.begin() + b, s.begin() + e);
                inner.push_back(op(QStringLiteral(",")));
                inner.push_back(str(QStringLiteral("''")));
                chain.push_back(word(QStringLiteral("coalesce")));
                chain.push_back(groupOf(std::move(inner)));
            }
            chain.push_back(op(QStringLiteral(",")));
            chain.push_back(str(QStringLiteral("''")));
            const size_t b = operands.front().first;
            s.erase(s.begin() + b, s.begin() + at);
            s.insert(s.begin() + b, {word(QStringLiteral("nullif")), groupOf(std::move(chain))});
            i = b + 1;
        }
    }

    QString m_sql;
};

} // namespace

QString translateStatement(const std::vector<SqlToken>& tokens, const QString& original)
{
    Translator t(original);
    Seq s = t.parse(tokens);
    t.rewriteStatement(s);
    return t.serialize(s);
}

} // namespace tarokdb::detail

namespace tarokdb {

QString sqliteBindName(const QString& oracleBind)
{
    if (!oracleBind.startsWith(QLatin1String(":\"")))
        return oracleBind;
    // Plain ASCII: accents dropped ("Preço Anterior" -> Preco_Anterior), other signs '_'.
    const QString decomposed = oracleBind.mid(2, oracleBind.size() - 3).normalized(QString::NormalizationForm_D);
    QString name;
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        name += (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_')) ? c : u'_';
    }
    return u':' + name;
}

QStringList translate(const QString& oracleSql)
{
    using namespace detail;
    if (const QStringList* entry = translationTableEntry(oracleSql))
        return *entry;
    std::vector<SqlToken> tokens = lexSql(oracleSql);
    std::vector<SqlToken> significant;
    for (SqlToken& t : tokens)
        if (t.kind != SqlToken::Space && t.kind != SqlToken::Comment)
            significant.push_back(std::move(t));
    if (significant.empty())
        failTranslation(QStringLiteral("empty statement"), oracleSql);
    const SqlToken& first = significant.front();
    if (first.isWord("BEGIN"))
        return translateBlock(significant, oracleSql);
    if (first.isWord("DECLARE"))
        failTranslation(QStringLiteral("DECLARE blocks"), oracleSql);
    if (first.isWord("SET")) {
        // SET ROLE role IDENTIFIED BY password: checked by the stand-in against its setting.
        if (significant.size() == 6 && significant[1].isWord("ROLE") && significant[3].isWord("IDENTIFIED") && significant[4].isWord("BY")) {
            QString password = significant[5].text;
            if (significant[5].kind == SqlToken::QuotedIdent)
                password = password.mid(1, password.size() - 2);
            else if (significant[5].kind == SqlToken::String)
                password = password.mid(1, password.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            password.replace(u'\'', QLatin1String("''"));
            return {QStringLiteral("SELECT tarok_set_role('%1', '%2')").arg(significant[2].upper(), password)};
        }
        failTranslation(joinTokens(significant, 0, 2), oracleSql);
    }
    return {translateStatement(significant, oracleSql)};
}

void registerDialect()
{
    struct Cache {
        QMutex mutex;
        QHash<QString, QStringList> entries;
    };
    static Cache cache;
    tarok::db::registerDialect(QStringLiteral("QSQLITE"), [](const QString& oracleSql) {
        {
            QMutexLocker lock(&cache.mutex);
            auto it = cache.entries.constFind(oracleSql);
            if (it != cache.entries.constEnd())
                return it.value();
        }
        QStringList translated = translate(oracleSql); // a failure is not cached: it throws again
        QMutexLocker lock(&cache.mutex);
        cache.entries.insert(oracleSql, translated);
        return translated;
    });
}

} // namespace tarokdb
