// 100,000-slip remittances written and returns read, against merely splitting the same file
// into lines, pair by pair (the counter ratio: the operation's time over the split's).
#include "bench/support/PairedRatio.h"
#include "boleto/Cobranca.h"
#include "boleto/cnab/ArquivoTexto.h"
#include "boleto/cnab/ArquivosBanco.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/Cnab400Banco341.h"
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarok::boleto;
using namespace tarok::boleto::cnab;

namespace {

constexpr int kTitulos = 100000;

std::unique_ptr<TCobranca> cobranca(const QString& banco, const QString& carteira, int titulos = kTitulos)
{
    auto c = std::make_unique<TCobranca>();
    c->DataArquivo = DataDe(2026, 3, 15) + 0.5;
    c->NumeroArquivo = 7;
    TTitulo t;
    t.Cedente->TipoInscricao = tiPessoaJuridica;
    t.Cedente->NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente->Nome = QStringLiteral("Frigorífico São João Ltda");
    t.Cedente->CodigoCedente = QStringLiteral("123456");
    t.Cedente->ContaBancaria->Banco.setCodigo(banco);
    t.Cedente->ContaBancaria->CodigoAgencia = QStringLiteral("1234");
    t.Cedente->ContaBancaria->NumeroConta = QStringLiteral("56789");
    // The digit bank 341's rule gives agency 1234 and account 56789; the others take any.
    t.Cedente->ContaBancaria->DigitoConta = QStringLiteral("7");
    t.Carteira = carteira;
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataVencimento = DataDe(2026, 4, 20);
    t.DataDocumento = DataDe(2026, 3, 10);
    t.Sacado->NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado->Endereco->Rua = QStringLiteral("Rua das Flores");
    t.Sacado->Endereco->Numero = QStringLiteral("123");
    t.Sacado->Endereco->Bairro = QStringLiteral("Centro");
    t.Sacado->Endereco->setCEP(QStringLiteral("80010000"));
    t.Sacado->Endereco->Cidade = QStringLiteral("Curitiba");
    t.Sacado->Endereco->setEstado(QStringLiteral("PR"));
    for (int i = 0; i < titulos; ++i) {
        t.NossoNumero = QString::number(i + 1);
        t.SeuNumero = QStringLiteral("PED-%1").arg(i + 1);
        t.NumeroDocumento = QStringLiteral("NF%1").arg(i + 1);
        t.ValorDocumento = Currency::fromCentavos(1000 + i);
        // One payer in ten with accents, as names come from the ERP.
        t.Sacado->Nome = i % 10 == 0 ? QStringLiteral("José Ação da Conceição") : QStringLiteral("Jose da Silva Comercio");
        c->Titulos().Add(t);
    }
    return c;
}

// Pairs per benchmark: each side of a pair handles a whole file.
constexpr int kPares = 7;
// Ceilings that show a regression, not goals the split could be approached by: a slip is a
// component of its own and a writer fills a list of texts, so appending the slips alone
// costs about 1.3 to 1.4 times the split, and a remittance's own lines copied into a list and
// joined about 2 times (the two figures without a ceiling below).
constexpr double kTetoRetorno = 7.0;
constexpr double kTetoRemessa = 8.0;
// What a return and a remittance are meant to take, every check kept, printed beside the
// ceilings.
constexpr double kAlvoRetorno = 4.0;
constexpr double kAlvoRemessa = 5.0;

// The floor under every writer and reader: splitting the same bytes into lines, the lines
// freed inside the clock as the operation's slips are.
auto divisao(const QByteArray& arquivo)
{
    return [&arquivo] {
        const QStringList linhas = DividirLinhas(arquivo);
        benchmark::DoNotOptimize(linhas.size());
    };
}

template <bool (*Gerar)(TCobranca&, QStringList&)>
void Remessa(benchmark::State& state, const char* rotulo, const char* banco, const char* carteira, TLayoutArquivo layout,
             int titulos = kTitulos)
{
    InstalarArquivosCnab();
    auto c = cobranca(QString::fromLatin1(banco), QString::fromLatin1(carteira), titulos);
    c->LayoutArquivo = layout;
    QStringList escritas;
    Gerar(*c, escritas);
    const QByteArray arquivo = JuntarLinhas(escritas);
    escritas.clear();
    tarok::bench::measurePaired(state, {rotulo, kTetoRemessa, kAlvoRemessa}, divisao(arquivo), [&] {
        QStringList linhas;
        Gerar(*c, linhas);
        benchmark::DoNotOptimize(JuntarLinhas(linhas).size());
    });
}

template <bool (*Ler)(TCobranca&, const LinhasArquivo&)>
void Retorno(benchmark::State& state, const char* rotulo, QByteArray (*arquivoDe)())
{
    const QByteArray arquivo = arquivoDe();
    tarok::bench::measurePaired(state, {rotulo, kTetoRetorno, kAlvoRetorno}, divisao(arquivo), [&] {
        TCobranca c;
        // The bytes as the return read takes them from the file.
        Ler(c, LinhasArquivo::DoConteudo(arquivo));
        if (c.Titulos().Count() != kTitulos)
            state.SkipWithError("slips lost");
    });
}

QString linha(int n, std::initializer_list<std::pair<int, QString>> campos)
{
    QString s(n, QLatin1Char(' '));
    for (const auto& [p, t] : campos)
        s.replace(p - 1, t.size(), t);
    return s;
}

// Bank 653 writes its returns in 341's layout under its own code. The payer repeats from
// record to record, or, with sacadosDistintos, every slip has a payer of its own.
QByteArray retorno400(const char* banco, bool sacadosDistintos = false)
{
    QStringList l{linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "FRIGORIFICO SAO JOAO LTDA"}, {77, QString::fromLatin1(banco)},
                              {95, "150326"}, {109, "00007"}, {395, "000001"}})};
    for (int i = 0; i < kTitulos; ++i)
        l << linha(400, {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "1234"}, {24, "56789"}, {29, "0"},
                         {38, QStringLiteral("PED-%1").arg(i + 1)}, {63, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))},
                         {83, "109"}, {109, "06"}, {153, QStringLiteral("%1").arg(1000 + i, 13, 10, QLatin1Char('0'))},
                         {174, "01"}, {176, "0000000000250"}, {296, "200426"},
                         {325, sacadosDistintos ? QStringLiteral("CLIENTE %1 COMERCIO").arg(i + 1)
                                                : QStringLiteral("JOSE DA SILVA COMERCIO")},
                         {395, QStringLiteral("%1").arg(i + 2, 6, 10, QLatin1Char('0'))}});
    l << linha(400, {{1, "9"}, {395, QStringLiteral("%1").arg(kTitulos + 2, 6, 10, QLatin1Char('0'))}});
    return JuntarLinhas(l);
}
QByteArray retorno341() { return retorno400("341"); }
QByteArray retorno653() { return retorno400("653"); }
QByteArray retorno341SacadosDistintos() { return retorno400("341", true); }

// A lot numbers its records in five digits: the slips go in lots of 25,000.
QByteArray retorno240()
{
    constexpr int kPorLote = 25000;
    const auto numero = [](int n, int digitos) { return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0')); };
    QStringList l{linha(240, {{1, "1040000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"}, {33, "0000000000123456"},
                              {53, "01234"}, {59, "000000056789"}, {73, "FRIGORIFICO SAO JOAO LTDA"}, {143, "2"}})};
    int lotes = 0;
    for (int i = 0; i < kTitulos; ++i) {
        const int noLote = i % kPorLote;
        if (noLote == 0)
            l << linha(240, {{1, "104"}, {4, numero(++lotes, 4)}, {8, "1"}, {9, "T01"}, {184, "00000007"},
                             {192, "15032026"}});
        l << linha(240, {{1, "104"}, {4, numero(lotes, 4)}, {8, "3"}, {9, numero(2 * noLote + 1, 5)}, {14, "T "},
                         {16, "06"}, {47, numero(i + 1, 10)}, {59, QStringLiteral("PED-%1").arg(i + 1)}, {74, "20042026"},
                         {82, numero(1000 + i, 15)}, {133, "1"}, {134, "000012345678909"},
                         {149, "JOSE DA SILVA COMERCIO"}, {199, "000000000000250"}})
          << linha(240, {{1, "104"}, {4, numero(lotes, 4)}, {8, "3"}, {9, numero(2 * noLote + 2, 5)}, {14, "U "},
                         {18, "000000000000010"}, {146, "21042026"}});
        if (noLote == kPorLote - 1 || i == kTitulos - 1)
            l << linha(240, {{1, "104"}, {4, numero(lotes, 4)}, {8, "5"}, {18, numero(2 * (noLote + 1) + 2, 6)}});
    }
    l << linha(240, {{1, "10499999"}, {18, numero(lotes, 6)}, {24, numero(int(l.size()) + 1, 6)}});
    return JuntarLinhas(l);
}

// The same return as portals and transfers leave it: every line without its trailing blanks,
// CR CR LF line ends, and a Ctrl-Z in place of the last one.
QByteArray retorno240Cortado()
{
    const QByteArray inteiro = retorno240();
    QByteArray cortado;
    cortado.reserve(inteiro.size());
    for (qsizetype de = 0; de < inteiro.size();) {
        const qsizetype fim = inteiro.indexOf("\r\n", de);
        qsizetype ate = fim;
        while (ate > de && inteiro[ate - 1] == ' ')
            --ate;
        cortado.append(inteiro.constData() + de, ate - de).append("\r\r\n");
        de = fim + 2;
    }
    cortado.chop(3);
    return cortado.append('\x1a');
}

// What every reader pays before reading anything: appending 100,000 slips to a collection,
// against the split of the 341 return file (no goal: it shows the share of the copies).
void BM_CopiaTitulos(benchmark::State& state)
{
    const QByteArray arquivo = retorno341();
    TTitulo t;
    t.NossoNumero = QStringLiteral("00000001");
    tarok::bench::measurePaired(state, {"CNAB: 100,000 slips appended / split of the 341 return", 0},
                                divisao(arquivo), [&] {
        TCobranca c;
        for (int i = 0; i < kTitulos; ++i)
            c.Titulos().Add(t);
    });
}

// What every writer pays before it writes a field: the 341 remittance's own lines, each
// copied into a new text of the list, and the list joined into the file's bytes (no goal: it
// shows the share of the lines and of the join).
void BM_LinhasProntas(benchmark::State& state)
{
    InstalarArquivosCnab();
    auto c = cobranca(QStringLiteral("341"), QStringLiteral("109"));
    QStringList prontas;
    GerarRemessa341(*c, prontas);
    const QByteArray arquivo = JuntarLinhas(prontas);
    tarok::bench::measurePaired(state, {"CNAB: the 341 remittance's lines copied and joined / split", 0},
                                divisao(arquivo), [&] {
        QStringList linhas;
        for (const QString& l : std::as_const(prontas))
            linhas << QString(l.constData(), l.size());
        benchmark::DoNotOptimize(JuntarLinhas(linhas).size());
    });
}

// A figure of the process's memory from /proc/self/status, in bytes ("VmRSS", "VmHWM").
double memoria(const char* campo)
{
    std::ifstream status("/proc/self/status");
    const std::string chave = std::string(campo) + ':';
    for (std::string linha; std::getline(status, linha);)
        if (linha.rfind(chave, 0) == 0)
            return std::stod(linha.substr(chave.size())) * 1024;
    return 0;
}

// The peak memory of reading a return file, over the file's size. Each run reads in a child
// of its own, its peak counted from what the child held just before the read, so that memory
// freed by earlier benchmarks neither hides nor inflates it.
void PicoMemoria(benchmark::State& state, const char* rotulo, QByteArray (*arquivoDe)())
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("retorno341.ret"));
    qint64 tamanho = 0;
    {
        QFile f(nome);
        const QByteArray arquivo = arquivoDe();
        if (!f.open(QIODevice::WriteOnly) || f.write(arquivo) != arquivo.size() || !f.flush()) {
            state.SkipWithError("cannot write the return file");
            return;
        }
        tamanho = arquivo.size();
    }
    std::vector<double> razoes;
    for (auto _ : state) {
        int tubo[2];
        if (pipe(tubo) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t filho = fork();
        if (filho == 0) {
            close(tubo[0]);
            malloc_trim(0);
            { std::ofstream("/proc/self/clear_refs") << "5"; } // the peak starts again from here
            const double antes = memoria("VmRSS");
            double pico = -1;
            {
                TCobranca c;
                c.NomeArquivo = nome;
                if (c.LerRetorno() && c.Titulos().Count() == kTitulos)
                    pico = memoria("VmHWM") - antes;
            }
            (void)!write(tubo[1], &pico, sizeof pico);
            _exit(0);
        }
        close(tubo[1]);
        double pico = -1;
        const bool lido = read(tubo[0], &pico, sizeof pico) == sizeof pico;
        close(tubo[0]);
        waitpid(filho, nullptr, 0);
        if (!lido || pico < 0) {
            state.SkipWithError("the return read failed");
            return;
        }
        state.SetIterationTime(1);
        razoes.push_back(pico / double(tamanho));
    }
    tarok::bench::reportRatios(state, {rotulo, 4}, std::move(razoes));
}

void BM_PicoMemoriaRetorno341(benchmark::State& s)
{
    PicoMemoria(s, "CNAB: peak memory of a 341 return read / file size", &retorno341);
}
void BM_PicoMemoriaRetorno341SacadosDistintos(benchmark::State& s)
{
    PicoMemoria(s, "CNAB: peak memory of a 341 return read, a payer a slip / file size", &retorno341SacadosDistintos);
}

void BM_Remessa341(benchmark::State& s)
{
    Remessa<&GerarRemessa341>(s, "CNAB: remittance 341 / split", "341", "109", laCNAB400);
}
void BM_Remessa104Cnab400(benchmark::State& s)
{
    Remessa<&GerarRemessa104>(s, "CNAB: remittance 104 (400) / split", "104", "14", laCNAB400);
}
void BM_Remessa653(benchmark::State& s)
{
    Remessa<&GerarRemessa653>(s, "CNAB: remittance 653 / split", "653", "109", laCNAB400);
}
void BM_Remessa104Cnab240(benchmark::State& s)
{
    // A lot numbers its records in five digits, two segments a slip: 49,999 slips fill one.
    Remessa<&GerarRemessa104>(s, "CNAB: remittance 104 (240, 49,999 slips) / split", "104", "14", laCNAB240, 49999);
}
void BM_Retorno653(benchmark::State& s) { Retorno<&LerRetorno653>(s, "CNAB: return 653 / split", &retorno653); }
void BM_Retorno341(benchmark::State& s) { Retorno<&LerRetorno341>(s, "CNAB: return 341 / split", &retorno341); }
void BM_Retorno341SacadosDistintos(benchmark::State& s)
{
    Retorno<&LerRetorno341>(s, "CNAB: return 341, a payer a slip / split", &retorno341SacadosDistintos);
}
void BM_Retorno104Cnab240(benchmark::State& s)
{
    Retorno<&LerRetorno104>(s, "CNAB: return 104 (240) / split", &retorno240);
}
void BM_Retorno104Cnab240Cortado(benchmark::State& s)
{
    Retorno<&LerRetorno104>(s, "CNAB: return 104 (240), lines without their trailing blanks / split", &retorno240Cortado);
}

BENCHMARK(BM_PicoMemoriaRetorno341)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PicoMemoriaRetorno341SacadosDistintos)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Remessa341)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Remessa104Cnab400)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Remessa653)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Remessa104Cnab240)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Retorno341)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Retorno341SacadosDistintos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Retorno653)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Retorno104Cnab240)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_Retorno104Cnab240Cortado)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_CopiaTitulos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);
BENCHMARK(BM_LinhasProntas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kPares);

} // namespace

int main(int argc, char** argv)
{
    return tarok::bench::runPairedBenchmarks(argc, argv);
}
