// Bar code and typeable line of 100,000 slips spread over every bank, in process, and the
// reading of as many slips from files of a thousand. Reports slips_per_second (a rate counter, so
// --benchmark_format=json carries it) with its goal, and prints the median of the
// repetitions against the goal to stderr.
#include "bench/support/PairedRatio.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Digitos.h"
#include "boleto/TituloJson.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace tarok::boleto;

namespace {

constexpr int kTitulos = 100000;
constexpr double kMetaSlipsPorSegundo = 1000000;
constexpr double kAlvoSlipsPorSegundo = 2000000;

// The beneficiary digit of slip i: bank 104's bar code carries the one Caixa's rule gives the
// code (modulo 11 of its six digits) and refuses another; the other banks take any.
QString digitoCedente(const QString& banco, const QString& codigo, int i)
{
    if (banco == QLatin1String("104"))
        return Modulo11(codigo.rightJustified(6, QLatin1Char('0')));
    return QString::number(i % 10);
}

std::vector<std::unique_ptr<TTitulo>> criarTitulos()
{
    std::vector<std::unique_ptr<TTitulo>> titulos;
    titulos.reserve(kTitulos);
    const auto classes = ClassesBanco();
    for (int i = 0; i < kTitulos; ++i) {
        auto t = std::make_unique<TTitulo>();
        TContaBancaria& c = *t->Cedente->ContaBancaria;
        c.Banco.setCodigo(classes[size_t(i) % classes.size()]->codigo());
        // Values every bank's fields hold (a longer one is refused): agencies of three digits
        // for bank 453, beneficiary codes of five for 341 and 748, a one-digit carteira for 756.
        c.CodigoAgencia = QString::number(100 + i % 900);
        c.DigitoAgencia = QString::number(i % 10);
        c.PostoAgencia = QStringLiteral("07");
        c.NumeroConta = QString::number(10000 + i % 90000);
        // Bank 341's bar code computes the account digit, and refuses another one typed.
        if (c.Banco.Codigo() != QLatin1String("341"))
            c.DigitoConta = QString::number(i % 7);
        t->Cedente->CodigoCedente = QString::number(10000 + i % 90000);
        t->Cedente->DigitoCodigoCedente = digitoCedente(c.Banco.Codigo(), t->Cedente->CodigoCedente, i);
        t->Cedente->CodigoConvenio = QStringLiteral("1234567");
        t->Carteira = QStringLiteral("9");
        t->NossoNumero = QString::number(1000000 + i);
        t->Parcela = QStringLiteral("1");
        t->DataJuliana = QStringLiteral("0754");
        t->DataVencimento = DataDe(2024, 1, 1) + i % 1000;
        t->ValorDocumento = Currency::fromCentavos(100 + i);
        titulos.push_back(std::move(t));
    }
    return titulos;
}

// Each repetition's rate, for the lines printed after the run: bar codes, then file reading.
std::vector<double>& taxas()
{
    static std::vector<double> t;
    return t;
}
std::vector<double>& taxasLeitura()
{
    static std::vector<double> t;
    return t;
}

// A slip file as `boleto` and `cnab remessa` read it: a thousand slips like those of
// criarTitulos, with their payer, texts and numbers as a person writes them.
constexpr int kTitulosArquivo = 1000;
QByteArray arquivoDeTitulos()
{
    const auto classes = ClassesBanco();
    QByteArray json = "[";
    for (int i = 0; i < kTitulosArquivo; ++i) {
        if (i > 0)
            json += ",\n";
        json += QStringLiteral(R"({"NossoNumero": "%1", "Carteira": "9", "Parcela": "1", "DataJuliana": "0754",
  "ValorDocumento": %2.%3, "DataVencimento": "2024-%4-%5", "EspecieDocumento": "edDuplicataMercantil",
  "Instrucoes": ["Não receber após o vencimento"],
  "Cedente": {"Nome": "Frigorífico Exemplo", "CodigoCedente": "%6", "DigitoCodigoCedente": "%11",
    "CodigoConvenio": "1234567", "ContaBancaria": {"Banco": {"Codigo": "%8"}, "CodigoAgencia": "%9",
    "DigitoAgencia": "%7", "PostoAgencia": "07", "NumeroConta": "%6", "DigitoConta": "%10"}},
  "Sacado": {"Nome": "José da Silva", "TipoInscricao": "tiPessoaFisica", "NumeroCPFCGC": "12345678909",
    "Endereco": {"Rua": "Rua A", "Numero": "10", "Cidade": "Goiânia", "Estado": "GO", "CEP": "74000-100"}}})")
                    .arg(1000000 + i)
                    .arg(1 + i / 100)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(10000 + i % 90000)
                    .arg(i % 10)
                    .arg(classes[size_t(i) % classes.size()]->codigo())
                    .arg(100 + i % 900)
                    .arg(classes[size_t(i) % classes.size()]->codigo() == QLatin1String("341") ? QString()
                                                                                               : QString::number(i % 10))
                    .arg(digitoCedente(classes[size_t(i) % classes.size()]->codigo(),
                                       QString::number(10000 + i % 90000), i))
                    .toUtf8();
    }
    return json + "]";
}

void BM_LerArquivoDeTitulos(benchmark::State& state)
{
    const QByteArray arquivo = arquivoDeTitulos();
    double segundos = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        for (int arquivos = 0; arquivos < kTitulos / kTitulosArquivo; ++arquivos) {
            const JsonDocument doc = LerArrayJson(arquivo);
            for (const JsonValue v : doc.root()) {
                TTitulo t;
                LerTituloJson(v, t);
                benchmark::DoNotOptimize(t.NossoNumero);
            }
        }
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    const double slips = double(state.iterations()) * kTitulos;
    state.SetItemsProcessed(std::int64_t(slips));
    state.counters["slips_per_second"] = benchmark::Counter(slips, benchmark::Counter::kIsRate);
    if (segundos > 0)
        taxasLeitura().push_back(slips / segundos);
}
BENCHMARK(BM_LerArquivoDeTitulos)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(2);

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state)
{
    const auto titulos = criarTitulos();
    double segundos = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        for (const auto& t : titulos) {
            // Both texts are freed inside the clock, as a caller's would be.
            const TCobCodBar cb = t->CodigoBarra();
            benchmark::DoNotOptimize(cb.LinhaDigitavel());
        }
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    const double slips = double(state.iterations()) * kTitulos;
    state.SetItemsProcessed(std::int64_t(slips));
    state.counters["slips_per_second"] = benchmark::Counter(slips, benchmark::Counter::kIsRate);
    state.counters["goal"] = kMetaSlipsPorSegundo;
    state.counters["aim"] = kAlvoSlipsPorSegundo;
    if (segundos > 0)
        taxas().push_back(slips / segundos);
}
BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(10);

double mediana(std::vector<double>& t)
{
    std::sort(t.begin(), t.end());
    const size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

void imprimirMeta()
{
    if (auto t = taxas(); !t.empty()) {
        const double m = mediana(t);
        std::fprintf(stderr,
                     "slips (bar code and typeable line, 28 banks): %.0f slips per second (min %.0f, max %.0f, %zu "
                     "runs), goal at least %.0f (aim %.0f): %s\n",
                     m, t.front(), t.back(), t.size(), kMetaSlipsPorSegundo, kAlvoSlipsPorSegundo,
                     m >= kMetaSlipsPorSegundo ? "met" : "NOT met");
    }
    if (auto t = taxasLeitura(); !t.empty()) {
        const double m = mediana(t);
        std::fprintf(stderr, "slip file read (one parse, every slip filled): %.0f slips per second (min %.0f, max %.0f, %zu runs)\n",
                     m, t.front(), t.back(), t.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    return tarok::bench::runBenchmarks(argc, argv, &imprimirMeta);
}
