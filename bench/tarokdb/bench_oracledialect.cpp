// What the dialect step costs: translating a text (once per distinct text, then cached),
// the cached lookup, and one small query on the stand-in with and without translation.
#include "platform/db/Dialect.h"
#include "tarokdb/StandIn.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kSmall = QStringLiteral("select RAZAO_SOCIAL NOME from TAROK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
// NVL, DECODE and the (+) outer join are Oracle forms that SQLite does not have, so this text
// gives the translator more to rewrite than kSmall.
const QString kJoin = QStringLiteral(
    "SELECT P.CODIGO_PRODUTO, NVL(L.ID_LIBERACAO_PRECO_PRODUTO, 0) ID, DECODE(P.COMESTIVEL, 1, 'S', 'N') C, "
    "'(' || P.CODIGO_PRODUTO || ') ' || P.DESCRICAO D FROM TAROK_VEN.PRODUTO P, TAROK_VEN.LIBERACAO_PRECO_PRODUTO L "
    "WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO(+) ORDER BY P.CODIGO_PRODUTO");

void translateUncached(benchmark::State& state)
{
    // Argument 0 takes the short text and 1 the join. translate is called directly here, so the
    // dialect's cache plays no part.
    const QString& text = state.range(0) == 0 ? kSmall : kJoin;
    for (auto _ : state)
        benchmark::DoNotOptimize(tarokdb::translate(text));
}
BENCHMARK(translateUncached)->Arg(0)->Arg(1);

void translateCached(benchmark::State& state)
{
    tarokdb::registerDialect();
    const auto dialect = tarok::db::dialectFor(QStringLiteral("QSQLITE"));
    // The first call does the translation and fills the cache, so the loop times lookups alone.
    dialect(kJoin);
    for (auto _ : state)
        benchmark::DoNotOptimize(dialect(kJoin));
}
BENCHMARK(translateCached);

// One small query by primary key: the translated text against the plain SQLite text.
void smallQuery(benchmark::State& state)
{
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.path());
    {
        // The inner scope ends the connection handle and its queries before removeDatabase, which
        // needs them gone.
        QSqlDatabase db = tarokdb::openSession(dir.path(), QStringLiteral("bench"));
        tarokdb::registerDialect();
        const auto dialect = tarok::db::dialectFor(QStringLiteral("QSQLITE"));
        const QString plain = QStringLiteral("SELECT RAZAO_SOCIAL AS NOME FROM TAROK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa");
        for (auto _ : state) {
            QSqlQuery q(db);
            // Argument 1 prepares the translated text, looked up inside the timed loop, and 0 the
            // plain one. The dialect returns a list of statements; this query uses its first.
            q.prepare(state.range(0) ? dialect(kSmall).front() : plain);
            q.bindValue(QStringLiteral(":empresa"), 12.0);
            q.exec();
            q.next();
            benchmark::DoNotOptimize(q.value(0));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}
BENCHMARK(smallQuery)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    // Qt's SQL drivers are plugins and need an application object, so it is built before any
    // benchmark opens a connection.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
