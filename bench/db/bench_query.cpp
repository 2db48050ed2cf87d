// One small keyed query through Query (dialect registered, translation cached) against the
// same query through a plain QSqlQuery on the same SQLite file, pair by pair: a kept
// statement against a QSqlQuery prepared once and executed again, a text that is never kept
// against preparing and executing a QSqlQuery each time.
#include "bench/support/PairedRatio.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;
// Steps per side of a pair: long enough for the clock, short enough for many pairs.
constexpr int kBatch = 200;

QSqlDatabase& hostSession()
{
    static QTemporaryDir dir;
    static QSqlDatabase db = [] {
        QSqlDatabase s = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-host"));
        s.setDatabaseName(qEnvironmentVariableIsSet("BENCH_MEM") ? QStringLiteral(":memory:") : dir.filePath(QStringLiteral("bench.db")));
        s.open();
        QSqlQuery q(s);
        q.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT)"));
        s.transaction();
        q.prepare(QStringLiteral("INSERT INTO T VALUES (?, ?)"));
        for (int i = 1; i <= kRows; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("Name %1").arg(i));
            q.exec();
        }
        s.commit();
        return s;
    }();
    return db;
}

const QString kSql = QStringLiteral("SELECT NAME FROM T WHERE ID = :ID");
// A text whose result shape follows the schema: its prepared statement is not kept.
const QString kStarSql = QStringLiteral("SELECT T.* FROM T WHERE ID = :ID");
// The same statements as the driver receives them.
const QString kDriverSql = QStringLiteral("SELECT NAME FROM T WHERE ID = ?");
const QString kDriverStarSql = QStringLiteral("SELECT T.* FROM T WHERE ID = ?");

// As the library does it: a query of its own for each step.
struct ThroughQuery {
    const QString& sql;
    int id = 0;
    void operator()()
    {
        tarok::db::Query q;
        q.setSQLText(sql);
        q.ParamByName(QStringLiteral("ID")).setAsInteger(id++ % kRows + 1);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("NAME")).AsString());
    }
};

// Binds, runs and reads every row of an already prepared statement.
void runPrepared(QSqlQuery& q, int id)
{
    q.bindValue(0, id % kRows + 1);
    q.exec();
    while (q.next())
        benchmark::DoNotOptimize(q.value(0).toString());
    q.finish();
}

void withDialect(benchmark::State& state, const tarok::bench::RatioGoal& goal, const QString& sql,
                 const std::function<void()>& floor)
{
    tarok::db::registerDialect(QStringLiteral("QSQLITE"), [](const QString& sql) {
        return QStringList{QString(sql).replace(QStringLiteral(" FROM DUAL"), QString())};
    });
    {
        tarok::db::Database db(QStringLiteral("Data_Base"));
        db.setHandle(&hostSession());
        tarok::bench::measurePaired(state, goal, floor, ThroughQuery{sql}, kBatch);
    }
    tarok::db::registerDialect(QStringLiteral("QSQLITE"), {});
}

void BM_KeptStatement(benchmark::State& state)
{
    QSqlQuery prepared(hostSession());
    prepared.setForwardOnly(true);
    prepared.prepare(kDriverSql);
    int id = 0;
    withDialect(state, {"Query, kept statement / QSqlQuery prepared once", 1.3}, kSql,
                [&] { runPrepared(prepared, id++); });
}

void BM_StatementNotKept(benchmark::State& state)
{
    int id = 0;
    withDialect(state, {"Query, statement not kept / QSqlQuery prepared each time", 1.3}, kStarSql, [&] {
        QSqlQuery q(hostSession());
        q.setForwardOnly(true);
        q.prepare(kDriverStarSql);
        runPrepared(q, id++);
    });
}

BENCHMARK(BM_KeptStatement)->UseManualTime()->Iterations(101);
BENCHMARK(BM_StatementNotKept)->UseManualTime()->Iterations(101);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return tarok::bench::runPairedBenchmarks(argc, argv);
}
