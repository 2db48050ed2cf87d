#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace tarok::db {

// Every statement the library sent, as it wrote it (program tags included), with its binds.
struct TracedStatement {
    QString sql;
    QList<QPair<QString, QVariant>> binds; // in the order of the text; secrets masked
    bool ok = true;
    QString error;
};

class StatementTrace {
public:
    static void setEnabled(bool enabled);
    static bool isEnabled();
    static void clear();
    static QList<TracedStatement> statements();
    static void record(TracedStatement statement);
    // Texts that must never appear in the trace (role password and the like).
    static void addSecret(const QString& secret);
    static QString mask(const QString& text);
};

} // namespace tarok::db
