#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace tarok::db {

// What one library text becomes on one driver: the dialect's statements with their
// placeholders rewritten for the driver, and for each placeholder the parameter it binds
// (an index into the names of the library's own text).
struct StatementPlan {
    struct Statement {
        QString sql;
        QList<int> binds; // one entry per placeholder, in text order
        // Whether the session may keep the prepared statement for the next run: not when the
        // result's columns can change with the schema, which the driver does not follow.
        bool reusable = true;
        // A statement that only ends the session's transaction ("COMMIT" or "ROLLBACK" of a
        // block the dialect broke up): run through the driver's transaction calls, not sent.
        enum class Control { None, Commit, Rollback } control = Control::None;
    };
    QList<Statement> statements;
};

// One distinct library text: its parameters, read once, and its plan per driver, built
// once. Shared by every query that holds the same text.
class SqlText {
public:
    // From the cache, or parsed now.
    static std::shared_ptr<const SqlText> of(const QString& sql);
    // Drops every cached translation (a dialect was registered or replaced).
    static void invalidatePlans();

    const QString& sql() const { return m_sql; }
    const QStringList& names() const { return m_names; }

    // Throws DatabaseError when the dialect refuses the text or a translated statement
    // names a parameter the text does not have.
    std::shared_ptr<const StatementPlan> planFor(const QString& driverName, bool positional) const;

    explicit SqlText(const QString& sql);

private:
    QString m_sql;
    QStringList m_names;
    mutable QHash<QString, std::shared_ptr<const StatementPlan>> m_plans;
    mutable int m_generation = 0;
};

} // namespace tarok::db
