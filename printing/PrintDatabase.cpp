#include "printing/PrintDatabase.h"
#include "platform/db/DatabaseError.h"

namespace tarok::printing {

#ifdef TAROK_PRINT_ON_DATA_BASE
PrintDatabase& libraryDatabase();
#endif

namespace {
// A build without the data layer's queries: every step fails loudly.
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
    if (current())
        return *current();
#ifdef TAROK_PRINT_ON_DATA_BASE
    return libraryDatabase();
#else
    static Unconnected unconnected;
    return unconnected;
#endif
}

void setPrintDatabase(PrintDatabase* database)
{
    current() = database;
}

} // namespace tarok::printing
