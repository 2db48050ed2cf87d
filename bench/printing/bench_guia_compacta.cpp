// A 1,000-item Welnor guide through its export: time and database statements per item.
#include "bench/printing/GuiaItens.h"
#include "printing/CertificadoInspecao.h"
#include "printing/PrintDatabase.h"
#include <QApplication>
#include <benchmark/benchmark.h>

extern "C" void ex_ImpressaoGuiaTransitoWelnor(tarok::printing::TF_CertificadoInspecao** variavel);

namespace {

using namespace tarok::printing;

// Answers as the stand-in would, counting the statements a print sends.
class ContaComandos : public PrintDatabase {
public:
    // Counts statements by whichever of the three calls sent them, so a configuration read weighs
    // as much as an update.
    long comandos = 0;
    QVariant GetConfiguracao(const QString&) override
    {
        ++comandos;
        return QStringLiteral("METODO_C");
    }
    std::vector<std::vector<QVariant>> Open(const SqlStep&) override
    {
        ++comandos;
        // Whatever the query, the answer is one row with one column holding 1, so code that reads
        // a first row finds one.
        return {{1}};
    }
    void ExecSQL(const SqlStep&) override { ++comandos; }
};

void BM_GuiaWelnor(benchmark::State& state)
{
    const int itens = int(state.range(0));
    ContaComandos db;
    // The database is set for the whole process, while db is a local: line order matters at the
    // end, where the pointer is cleared before db goes out of scope.
    setPrintDatabase(&db);
    long comandos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<TF_CertificadoInspecao>();
        tarok::bench::preencheGuia(*c, itens);
        c->RDprint1.Abrir();
        TF_CertificadoInspecao* variavel = c.get();
        // Cleared after the form is filled and opened, so only statements sent by the export
        // count. The figure reported is that of the last iteration.
        db.comandos = 0;
        state.ResumeTiming();
        ex_ImpressaoGuiaTransitoWelnor(&variavel);
        comandos = db.comandos;
    }
    setPrintDatabase(nullptr);
    state.SetItemsProcessed(state.iterations() * itens);
    state.counters["statements_per_item"] = double(comandos) / itens;
    // A rate inverted is seconds per item: 1,000 items in 20 ms give 0.00002, shown with a micro
    // suffix.
    state.counters["us_per_item"] =
        benchmark::Counter(double(itens) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_GuiaWelnor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, because Qt picks its platform plugin there; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
