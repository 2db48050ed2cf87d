/*
 * Keeps one in-memory list of the statements sent, for the whole process, with known secrets
 * replaced by *** before anything is stored. A secret masks only what is recorded after addSecret,
 * so it has to be registered before the first statement that carries it.
 */
#include "platform/db/StatementTrace.h"
#include <QStringList>
#include <algorithm>

namespace tarok::db {

namespace {
struct TraceState {
    bool enabled = false;
    QList<TracedStatement> statements;
    QStringList secrets; // longest first, so a secret inside another is masked whole
};

TraceState& state()
{
    static TraceState s;
    return s;
}
} // namespace

void StatementTrace::setEnabled(bool enabled)
{
    state().enabled = enabled;
}

bool StatementTrace::isEnabled()
{
    return state().enabled;
}

void StatementTrace::clear()
{
    state().statements.clear();
}

QList<TracedStatement> StatementTrace::statements()
{
    return state().statements;
}

void StatementTrace::record(TracedStatement statement)
{
    if (!state().enabled)
        return;
    statement.sql = mask(statement.sql);
    statement.error = mask(statement.error);
    for (auto& bind : statement.binds) {
        // Only string binds are masked; the others keep their type and value.
        if (bind.second.typeId() == QMetaType::QString)
            bind.second = mask(bind.second.toString());
    }
    state().statements.append(std::move(statement));
}

void StatementTrace::addSecret(const QString& secret)
{
    // An empty secret would match between all characters and fill each text with asterisks.
    if (secret.isEmpty() || state().secrets.contains(secret))
        return;
    auto& secrets = state().secrets;
    secrets.append(secret);
    // With abc and abcde registered, the longer goes first and abcde becomes ***; the other way
    // round ***de would remain.
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString StatementTrace::mask(const QString& text)
{
    const auto& secrets = state().secrets;
    if (secrets.isEmpty() || text.isEmpty())
        return text;
    QString out = text;
    for (const QString& secret : secrets)
        out.replace(secret, QStringLiteral("***"));
    return out;
}

} // namespace tarok::db
