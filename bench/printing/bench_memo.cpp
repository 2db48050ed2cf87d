// The host's memo cut to its first ten shown lines, as the Kalvor guide cuts its padded
// observation: deleting the lines from the last down, against one wrap of the same text
// into its shown lines. Linear at every wrap width, so the ratio stays flat as the text grows.
#include "bench/support/PairedRatio.h"
#include "printing/Componentes.h"
#include <string>

namespace {

using tarok::printing::TMemo;

QString textoMemo(int tamanho)
{
    QString t;
    while (t.size() < tamanho)
        t += QStringLiteral("MANTER RESFRIADO ENTRE 0 E 4 GRAUS, CARGA LACRADA NA ORIGEM. ");
    t.truncate(tamanho);
    return t;
}

void BM_MemoCortadoEmDezLinhas(benchmark::State& state)
{
    const int largura = int(state.range(0));
    const int tamanho = int(state.range(1));
    const QString texto = textoMemo(tamanho);
    auto piso = [&] {
        TMemo m;
        m.WrapWidth = largura;
        m.setText(texto);
        benchmark::DoNotOptimize(m.Lines());
    };
    auto operacao = [&] {
        TMemo m;
        m.WrapWidth = largura;
        m.setText(texto);
        for (int i = int(m.Lines().size()) - 1; i >= 10; --i)
            m.DeleteLine(i);
        benchmark::DoNotOptimize(m.Lines());
    };
    const std::string rotulo = "memo of " + std::to_string(tamanho) + " characters at width " + std::to_string(largura)
                               + " cut to ten lines / wrapped once";
    tarok::bench::measurePaired(state, {rotulo, 3.0}, piso, operacao);
}
BENCHMARK(BM_MemoCortadoEmDezLinhas)
    ->Args({1, 10000})
    ->Args({1, 100000})
    ->Args({126, 100000})
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tarok::bench::runPairedBenchmarks(argc, argv);
}
