// Bar code and typeable line of 100,000 slips spread over every bank.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace tarok::boleto;

namespace {

constexpr int kTitulos = 100000;

std::vector<std::unique_ptr<TTitulo>> criarTitulos()
{
    std::vector<std::unique_ptr<TTitulo>> titulos;
    titulos.reserve(kTitulos);
    const auto classes = ClassesBanco();
    for (int i = 0; i < kTitulos; ++i) {
        auto t = std::make_unique<TTitulo>();
        TContaBancaria& c = t->Cedente->ContaBancaria;
        c.Banco.setCodigo(classes[size_t(i) % classes.size()]->codigo());
        c.CodigoAgencia = QString::number(1000 + i % 9000);
        c.DigitoAgencia = QString::number(i % 10);
        c.PostoAgencia = QStringLiteral("07");
        c.NumeroConta = QString::number(10000 + i % 90000);
        c.DigitoConta = QString::number(i % 7);
        t->Cedente->CodigoCedente = QString::number(123456 + i);
        t->Cedente->DigitoCodigoCedente = QString::number(i % 10);
        t->Cedente->CodigoConvenio = QStringLiteral("1234567");
        t->Carteira = QStringLiteral("109");
        t->NossoNumero = QString::number(1000000 + i);
        t->Parcela = QStringLiteral("1");
        t->DataJuliana = QStringLiteral("0754");
        t->DataVencimento = DataDe(2024, 1, 1) + i % 1000;
        t->ValorDocumento = Currency::fromCentavos(100 + i);
        titulos.push_back(std::move(t));
    }
    return titulos;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state)
{
    const auto titulos = criarTitulos();
    for (auto _ : state) {
        for (const auto& t : titulos) {
            const TCobCodBar cb = t->CodigoBarra();
            benchmark::DoNotOptimize(cb.LinhaDigitavel());
        }
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
    state.SetLabel("items/s = slips per second");
}
BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
