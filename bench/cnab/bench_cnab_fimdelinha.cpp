// A return file whose lines end in CR alone read against the same slips with CR LF, pair by
// pair: each line end is found once, so the ratio stays near 1 however many slips there are.
#include "bench/support/PairedRatio.h"
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/cnab/Cnab400Banco341.h"
#include <benchmark/benchmark.h>

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;

namespace {

// Each pair gives a field's first column, counted from 1, and its text, hence p - 1: {77, "341"}
// fills indexes 76 to 78. A text running past column 400 would lengthen the record.
QString linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QString s(400, QLatin1Char(' '));
    for (const auto& [p, t] : campos)
        s.replace(p - 1, t.size(), t);
    return s;
}

QByteArray retorno341(int titulos, const char* fimDeLinha)
{
    QStringList l{linha({{1, "02RETORNO01COBRANCA"}, {77, "341"}, {95, "150326"}, {109, "00007"}, {395, "000001"}})};
    // The header is record 1, so slip i is numbered i + 1 but sits in record i + 2, and the
    // trailer takes titulos + 2: 128002 for the largest run, still within its six digits.
    for (int i = 0; i < titulos; ++i)
        l << linha({{1, "1"}, {38, QStringLiteral("PED-%1").arg(i + 1)},
                    {63, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))}, {109, "06"},
                    {153, QStringLiteral("%1").arg(1000 + i, 13, 10, QLatin1Char('0'))}, {296, "200426"},
                    {395, QStringLiteral("%1").arg(i + 2, 6, 10, QLatin1Char('0'))}});
    l << linha({{1, "9"}, {395, QStringLiteral("%1").arg(titulos + 2, 6, 10, QLatin1Char('0'))}});
    // No field holds a CR LF, so only line ends change and both files carry the same records.
    return JuntarLinhas(l).replace("\r\n", fimDeLinha);
}

void ler(const QByteArray& arquivo, int titulos, benchmark::State& state)
{
    TCobranca c;
    LerRetorno341(c, LinhasArquivo::DoConteudo(arquivo, kMaiorRegistro));
    // Without this count, a reader that missed line ends would do less work and pass for a fast
    // one.
    if (c.Titulos().Count() != titulos)
        state.SkipWithError("slips lost");
}

void BM_RetornoSoCr(benchmark::State& state)
{
    const int titulos = int(state.range(0));
    const QByteArray crLf = retorno341(titulos, "\r\n");
    const QByteArray cr = retorno341(titulos, "\r");
    // The CR LF read is the base of the ratio and the CR read the side measured; both files are
    // built beforehand, outside either side.
    tarok::bench::measurePaired(state,
                                {"CNAB: return 341 with CR line ends / with CR LF, " + std::to_string(titulos) + " slips",
                                 1.5},
                                [&] { ler(crLf, titulos, state); }, [&] { ler(cr, titulos, state); });
}

} // namespace

// The sizes span a factor of eight, so a search that rescanned the file at each line end would
// show as a ratio growing with them.
BENCHMARK(BM_RetornoSoCr)->Arg(16000)->Arg(64000)->Arg(128000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    return tarok::bench::runPairedBenchmarks(argc, argv);
}
