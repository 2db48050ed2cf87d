/*
 * Turns one SQL text into the statements a given driver can prepare. SqlText::of hands out one
 * shared object per distinct text, planFor passes that text through the driver's dialect, and
 * rewrite replaces the named placeholders and records which parameter fills each. Plans stay with
 * their text until invalidatePlans moves a global counter; a text notices the difference at its
 * next planFor. The cache and the counter have no lock, so calls must not overlap across threads.
 */
#include "platform/db/StatementPlan.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dialect.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/StatementTrace.h"

namespace tarok::db {

namespace {
QHash<QString, std::shared_ptr<const SqlText>>& texts()
{
    static QHash<QString, std::shared_ptr<const SqlText>> cache;
    return cache;
}

int& generation()
{
    static int g = 0;
    return g;
}

// Texts built from user choices (sort and filter lines) keep adding entries; past this
// many the cache starts again rather than grow without end.
constexpr qsizetype kMaxTexts = 20000;

// A dialect for a driver without quoted bind names writes them in plain ASCII, accents
// dropped and other signs as '_' (:"Preço Anterior" -> :Preco_Anterior).
QString plainBindName(QString name)
{
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    QString plain;
    // Form D splits an accented letter into its base letter and a combining mark, so ç leaves c
    // once the mark is skipped; a letter without such a split, as ø, becomes '_'.
    for (QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        plain += (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_')) ? c : u'_';
    }
    return plain;
}

StatementPlan::Statement rewrite(const QString& translated, bool positional, const QString& original,
                                 const QStringList& names)
{
    const SqlParameters found = SqlParameters::parse(translated);
    // Comments reach the server as written, but a colon in one would pass for a placeholder
    // to the driver's own scan; it becomes a full stop.
    QString text = translated;
    // One character replaces one, so the offsets parsed from TRANSLATED still fit.
    for (qsizetype at : found.commentColons)
        text[at] = u'.';
    StatementPlan::Statement out;
    out.reusable = !found.hasStar;
    out.binds.reserve(found.occurrences.size());
    qsizetype from = 0;
    for (const auto& occurrence : found.occurrences) {
        const QString& name = found.names[occurrence.parameter];
        qsizetype index = -1;
        // Exact names are tried over the whole list before plain ones: with Preço and Preco both
        // present, :Preco binds the second, though the first folds to it too.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        }
        for (qsizetype i = 0; index < 0 && i < names.size(); ++i)
            if (plainBindName(names[i]).compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0) {
            throw DatabaseError(QStringLiteral("Query: the translated statement names the parameter '%1', "
                                               "which the text does not have").arg(name),
                                StatementTrace::mask(original), StatementTrace::mask(translated));
        }
        out.sql += QStringView(text).mid(from, occurrence.start - from);
        // For the names X, Y and the text a = :X or b = :Y or c = :X this writes :p0, :p1, :p0, or
        // three '?'; the binds are 0, 1, 0 either way.
        out.sql += positional ? QStringLiteral("?") : QStringLiteral(":p%1").arg(index);
        out.binds.append(int(index));
        from = occurrence.start + occurrence.length;
    }
    out.sql += QStringView(text).mid(from);
    return out;
}
} // namespace

SqlText::SqlText(const QString& sql)
    : m_sql(sql), m_names(SqlParameters::parse(sql).names), m_generation(generation())
{
}

std::shared_ptr<const SqlText> SqlText::of(const QString& sql)
{
    auto& cache = texts();
    if (auto it = cache.constFind(sql); it != cache.constEnd())
        return it.value();
    if (cache.size() >= kMaxTexts)
        cache.clear();
    auto text = std::make_shared<const SqlText>(sql);
    cache.insert(sql, text);
    return text;
}

void SqlText::invalidatePlans()
{
    // Raising the counter also reaches texts the cache has dropped but a query still holds, which
    // a walk over the cache would miss.
    ++generation();
}

std::shared_ptr<const StatementPlan> SqlText::planFor(const QString& driverName, bool positional) const
{
    if (m_generation != generation()) {
        m_plans.clear();
        m_generation = generation();
    }
    // POSITIONAL is not part of the key, so a driver must come with the same value each time.
    if (auto it = m_plans.constFind(driverName); it != m_plans.constEnd())
        return it.value();

    QStringList translated;
    if (const Dialect dialect = dialectFor(driverName))
        translated = dialect(m_sql);
    else
        translated.append(m_sql);

    auto plan = std::make_shared<StatementPlan>();
    for (const QString& statement : std::as_const(translated)) {
        const QString trimmed = statement.trimmed();
        if (trimmed.isEmpty())
            continue;
        StatementPlan::Statement s = rewrite(statement, positional, m_sql, m_names);
        // Only a statement that is nothing but the word counts; COMMIT WORK would be sent as
        // ordinary SQL.
        if (trimmed.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
            s.control = StatementPlan::Statement::Control::Commit;
        else if (trimmed.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0)
            s.control = StatementPlan::Statement::Control::Rollback;
        plan->statements.append(std::move(s));
    }
    // Stored only once every statement is rewritten; after an exception the next call translates
    // anew.
    m_plans.insert(driverName, plan);
    return plan;
}

} // namespace tarok::db
