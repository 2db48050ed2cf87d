// One small keyed query through Query (dialect registered, translation cached) against the
// same query through a plain prepared QSqlQuery; prints the ratio of the two.
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

QSqlDatabase& hostSession()
{
    static QSqlDatabase db = [] {
        QSqlDatabase s = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-host"));
        s.setDatabaseName(QStringLiteral(":memory:"));
        s.open();
        QSqlQuery q(s);
        q.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT)"));
        s.transaction();
        q.prepare(QStringLiteral("INSERT INTO T VALUES (?, ?)"));
        for (int i = 1; i <= 1000; ++i) {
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

void throughQuery(benchmark::State& state, const QString& sql)
{
    tarok::db::registerDialect(QStringLiteral("QSQLITE"), [](const QString& sql) {
        return QStringList{QString(sql).replace(QStringLiteral(" FROM DUAL"), QString())};
    });
    tarok::db::Database db(QStringLiteral("Data_Base"));
    db.setHandle(&hostSession());
    int id = 0;
    for (auto _ : state) {
        // As the library does it: a query of its own for each step.
        tarok::db::Query q;
        q.setSQLText(sql);
        q.ParamByName(QStringLiteral("ID")).setAsInteger(id % 1000 + 1);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("NAME")).AsString());
        ++id;
    }
    tarok::db::registerDialect(QStringLiteral("QSQLITE"), {});
}

void plainQSqlQuery(benchmark::State& state, const QString& sql)
{
    QSqlDatabase& db = hostSession();
    int id = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.bindValue(QStringLiteral(":ID"), id % 1000 + 1);
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(0).toString());
        ++id;
    }
}

void ThroughQuery(benchmark::State& state) { throughQuery(state, kSql); }
void PlainQSqlQuery(benchmark::State& state) { plainQSqlQuery(state, kSql); }
void ThroughQueryNotKept(benchmark::State& state) { throughQuery(state, kStarSql); }
void PlainQSqlQueryNotKept(benchmark::State& state) { plainQSqlQuery(state, kStarSql); }
BENCHMARK(ThroughQuery);
BENCHMARK(PlainQSqlQuery);
BENCHMARK(ThroughQueryNotKept);
BENCHMARK(PlainQSqlQueryNotKept);

// Keeps each benchmark's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the mean stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean")
                continue;
            times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* suffix : {"", "NotKept"}) {
        const auto ours = reporter.times.find(std::string("ThroughQuery") + suffix);
        const auto plain = reporter.times.find(std::string("PlainQSqlQuery") + suffix);
        if (ours != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
            std::printf("Query / QSqlQuery ratio%s%s: %.2fx (goal: under 1.3x)\n", *suffix ? " " : "", suffix,
                        ours->second / plain->second);
    }
    benchmark::Shutdown();
    return 0;
}
