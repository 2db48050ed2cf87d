// A 1,000-item Welnor guide through its export on the stand-in database: the library's
// own statements (configuration reads, the lot update) run on SQLite through the dialect.
#include "frame/Library.h"
#include "frame/UnitTable.h"
#include "platform/db/StatementTrace.h"
#include "bench/printing/GuiaItens.h"
#include "printing/CertificadoInspecao.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

extern "C" void ex_ImpressaoGuiaTransitoWelnor(tarok::printing::TF_CertificadoInspecao** variavel);

namespace {

using namespace tarok::printing;

void BM_GuiaWelnorStandIn(benchmark::State& state)
{
    const int itens = int(state.range(0));
    // Declared before the session, so the directory is removed only after the session object is
    // gone.
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.filePath("db"));
    QSqlDatabase session = tarokdb::openSession(dir.filePath("db"), "bench-host");
    tarok::frame::initializeUnits();
    tarok::frame::InicializaBiblioteca();
    // The connection travels as the address of the local variable cast to an integer, so session
    // has to stay in place while the library works with it.
    DBSync(0, reinterpret_cast<std::uintptr_t>(&session), 0);
    tarok::db::StatementTrace::setEnabled(true);
    long comandos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<TF_CertificadoInspecao>();
        tarok::bench::preencheGuia(*c, itens);
        c->RDprint1.Abrir();
        TF_CertificadoInspecao* variavel = c.get();
        // Drops what the trace gathered while the form was filled and opened, leaving the export's
        // statements alone in the count.
        tarok::db::StatementTrace::clear();
        state.ResumeTiming();
        ex_ImpressaoGuiaTransitoWelnor(&variavel);
        comandos = tarok::db::StatementTrace::statements().size();
    }
    LibExit();
    // Qt wants no live handle on a connection when it is removed, so the local one is emptied
    // first; otherwise removeDatabase warns that the connection is still in use.
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench-host");
    state.SetItemsProcessed(state.iterations() * itens);
    // Uses the last iteration's count: 3 statements over 1,000 items give 0.003.
    state.counters["statements_per_item"] = double(comandos) / itens;
}
BENCHMARK(BM_GuiaWelnorStandIn)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which loads the platform plugin as it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
