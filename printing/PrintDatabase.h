#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace tarok::printing {

// One database step of a layout: its SQL lines as written and its binds, in order,
// each with its type (QString for strings, qint64 for integers).
struct SqlStep {
    QStringList sql;
    QList<QPair<QString, QVariant>> binds;
};

// The database as the print mechanics use it: a query created on "Data_Base" for one
// step, run and released; and the one-column configuration lookup.
class PrintDatabase {
public:
    virtual ~PrintDatabase() = default;
    // GetConfiguracao: the column of TAROK.CONFIG_TAROK, Null when the table is empty.
    virtual QVariant GetConfiguracao(const QString& coluna) = 0;
    // Opens the step's query; the rows it returns, columns in the order of its select list.
    virtual std::vector<std::vector<QVariant>> Open(const SqlStep& step) = 0;
    virtual void ExecSQL(const SqlStep& step) = 0;
    // The work table of value lists and the server's clock, on the library's connection
    // unless a stand-in puts its own in their place.
    virtual void LimpaClausulaIn(int chave);
    virtual void GravaClausulaIn(int chave, const QVariant& valor);
    virtual QDateTime GetDataServidor();
};

// The library's connection "Data_Base"; tests and benchmarks may put another in its place.
PrintDatabase& printDatabase();
void setPrintDatabase(PrintDatabase* database); // null: the library's connection again

} // namespace tarok::printing
