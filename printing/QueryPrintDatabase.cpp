// The print steps on the library's connection "Data_Base": one query a step, released on
// every path by its scope.
#include "frame/U_TAROK.h"
#include "platform/db/Query.h"
#include "printing/PrintDatabase.h"

namespace tarok::printing {

namespace {

// Both callers run this after setSQL and before the statement runs, so the values are in place by
// then.
void bind(db::Query& q, const SqlStep& step)
{
    for (const auto& [name, value] : step.binds) {
        db::Param& p = q.ParamByName(name);
        // Int and LongLong go through toLongLong, so a 32-bit value is widened; a value of another
        // type, a double or a date included, is bound as its toString text.
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            p.setAsInteger(value.toLongLong());
        else
            p.setAsString(value.toString());
    }
}

class QueryPrintDatabase : public PrintDatabase {
public:
    QVariant GetConfiguracao(const QString& coluna) override
    {
        return frame::GetConfiguracao(coluna);
    }

    // Copies the whole result into memory, cells in field order, so the rows outlive the query,
    // which dies on return. A statement that finds nothing gives an empty outer vector.
    std::vector<std::vector<QVariant>> Open(const SqlStep& step) override
    {
        db::Query q;
        q.setSQL(step.sql);
        bind(q, step);
        q.Open();
        std::vector<std::vector<QVariant>> rows;
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<QVariant> row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row.push_back(q.fieldAt(i).Value());
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void ExecSQL(const SqlStep& step) override
    {
        db::Query q;
        q.setSQL(step.sql);
        bind(q, step);
        q.ExecSQL();
    }
};

} // namespace

void PrintDatabase::LimpaClausulaIn(int chave)
{
    frame::LimpaClausulaIn(chave);
}

void PrintDatabase::GravaClausulaIn(int chave, const QVariant& valor)
{
    frame::GravaClausulaIn(chave, valor);
}

QDateTime PrintDatabase::GetDataServidor()
{
    return frame::GetDataServidor();
}

PrintDatabase& libraryDatabase()
{
    // Built on the first call and shared by later callers; Open and ExecSQL each create their own
    // query, so no cursor is shared between steps.
    static QueryPrintDatabase database;
    return database;
}

} // namespace tarok::printing
