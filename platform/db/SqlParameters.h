#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tarok::db {

// Where the named parameters of one SQL text stand: ":name", ":1", ":\"Preço Anterior\"".
// Text inside string literals, quoted identifiers and comments is not looked at, and
// "::" and ":=" are no parameters. Names match without regard to letter case: one name
// used several times is one parameter.
struct SqlParameters {
    struct Occurrence {
        qsizetype start = 0;  // of the colon
        qsizetype length = 0; // colon and name (quotes included)
        int parameter = 0;    // index into names
    };
    QStringList names;             // in the order of first use, spelled as first used
    QList<Occurrence> occurrences; // in text order
    // A '*' outside literals and comments, other than "(*)": the text may select all the
    // columns of a table, so the shape of its result can change with the schema.
    bool hasStar = false;
    // Colons inside comments: the driver layer would take ":word" there for a placeholder.
    QList<qsizetype> commentColons;

    static SqlParameters parse(const QString& sql);
    int indexOf(const QString& name) const; // -1 when missing
};

} // namespace tarok::db
