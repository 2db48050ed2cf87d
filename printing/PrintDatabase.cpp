#include "printing/PrintDatabase.h"
#include "platform/db/DatabaseError.h"

namespace tarok::printing {

namespace {
// Until the data layer hands the library its session, every step fails loudly.
class Unconnected : public PrintDatabase {
public:
    QVariant GetConfiguracao(const QString& coluna) override
    {
        throw db::DatabaseError(QStringLiteral("Data_Base: not connected"),
                                QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TAROK.CONFIG_TAROK"));
    }
    std::vector<std::vector<QVariant>> Open(const SqlStep& step) override
    {
        throw db::DatabaseError(QStringLiteral("Data_Base: not connected"), step.sql.join(QLatin1Char('\n')));
    }
    void ExecSQL(const SqlStep& step) override
    {
        throw db::DatabaseError(QStringLiteral("Data_Base: not connected"), step.sql.join(QLatin1Char('\n')));
    }
};

PrintDatabase*& current()
{
    static PrintDatabase* db = nullptr;
    return db;
}
} // namespace

PrintDatabase& printDatabase()
{
    static Unconnected unconnected;
    return current() ? *current() : unconnected;
}

void setPrintDatabase(PrintDatabase* database)
{
    current() = database;
}

} // namespace tarok::printing
