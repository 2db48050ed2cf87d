// A 1,000-item Welnor guide through its export on the stand-in database: the library's
// own statements (configuration reads, the lot update) run on SQLite through the dialect.
#include "frame/Library.h"
#include "frame/UnitTable.h"
#include "platform/db/StatementTrace.h"
#include "printing/CertificadoInspecao.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

extern "C" void ex_ImpressaoGuiaTransitoWelnor(tarok::printing::TF_CertificadoInspecao** variavel);

namespace {

using namespace tarok::printing;

void preenche(TF_CertificadoInspecao& c, int itens)
{
    const QStringList colunas = {"DESCRICAO", "PESO", "QUANTIDADE", "NATUREZA_VOLUME", "NOTAS", "CONSIGNATARIO",
                                 "DESTINO", "REMETENTE", "EMBARCADOR", "PONTO_EMBARQUE", "CIDADE", "MARCA",
                                 "ESTABELECIMENTO_ORIGEM", "SIF", "MEIO_TRANSPORTE", "HORA_LACRE", "NUMERO_LACRE",
                                 "OBSERVACAO_CERTIFICADO"};
    std::vector<HostQuery::Row> rows;
    rows.reserve(itens);
    for (int i = 0; i < itens; ++i)
        rows.push_back({QString("PRODUTO %1").arg(i), 1250.5 + i, 10.0, "CX", "1 a 9", "CLIENTE", "CIDADE - SP",
                        "FRIG", "FRIG", "ORIGEM - MT", "ORIGEM", "M", "", 1234.0, "CAMINHAO", "08:30", "L1", ""});
    c.Q_RelatorioFrig.setRows(colunas, rows);
    c.Q_Verifica_Imprime_Dados.setRows({"IMPRIME_DADOS_CERTIFICADO", "SOMA_FRETE_NOTA"}, {{0, 1}});
    c.Q_SIF.setRows({"SIF"}, {{1234.0}});
    c.NumeroDocumento = 1;
    c.RDprint1.OnErro = [](tarok::dotmatrix::TRDprint&, const QString&) {};
}

void BM_GuiaWelnorStandIn(benchmark::State& state)
{
    const int itens = int(state.range(0));
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.filePath("db"));
    QSqlDatabase session = tarokdb::openSession(dir.filePath("db"), "bench-host");
    tarok::frame::initializeUnits();
    tarok::frame::InicializaBiblioteca();
    DBSync(0, reinterpret_cast<std::uintptr_t>(&session), 0);
    tarok::db::StatementTrace::setEnabled(true);
    long comandos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<TF_CertificadoInspecao>();
        preenche(*c, itens);
        c->RDprint1.Abrir();
        TF_CertificadoInspecao* variavel = c.get();
        tarok::db::StatementTrace::clear();
        state.ResumeTiming();
        ex_ImpressaoGuiaTransitoWelnor(&variavel);
        comandos = tarok::db::StatementTrace::statements().size();
    }
    LibExit();
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench-host");
    state.SetItemsProcessed(state.iterations() * itens);
    state.counters["statements_per_item"] = double(comandos) / itens;
}
BENCHMARK(BM_GuiaWelnorStandIn)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
