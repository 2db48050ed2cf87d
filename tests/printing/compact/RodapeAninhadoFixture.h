#pragma once
// Expected call logs for the compact layouts with nested footers: every accepted text with
// its page, line, column and font set, compared whole with what the report received.
#include "tests/printing/compact/CompactFixture.h"
#include <algorithm>
#include <tuple>

namespace tarok::printing::test {

struct Chamada {
    int pagina;
    int linha;
    int coluna;
    QString texto;
    int fonte;
    auto chave() const { return std::tie(pagina, linha, coluna, texto, fonte); }
    bool operator<(const Chamada& o) const { return chave() < o.chave(); }
    bool operator==(const Chamada& o) const { return chave() == o.chave(); }
};

inline QString mostra(const Chamada& c)
{
    return QString("p%1 %2/%3 f%4 \"%5\"").arg(c.pagina).arg(c.linha).arg(c.coluna).arg(c.fonte).arg(c.texto);
}

struct LogEsperado {
    std::vector<Chamada> chamadas;
    int pagina = 1;
    LogEsperado& em(int linha, int coluna, const QString& texto, int fonte = 64)
    {
        chamadas.push_back({pagina, linha, coluna, texto, fonte});
        return *this;
    }
    LogEsperado& novaPagina()
    {
        ++pagina;
        return *this;
    }
};

// The texts the report accepted and the pages it started, against the expected log; the
// order within the log is free, each text and its place are not.
inline void comparaLog(const dotmatrix::TRDprint& relatorio, const LogEsperado& esperado)
{
    std::vector<Chamada> obtidas;
    int paginas = 1;
    for (const auto& c : relatorio.calls()) {
        if (c.kind == dotmatrix::ReportCall::Kind::NewPage)
            paginas = c.page;
        if (c.kind == dotmatrix::ReportCall::Kind::Text && c.accepted)
            obtidas.push_back({c.page, c.line, c.column, c.text, c.fontSet});
    }
    EXPECT_EQ(paginas, esperado.pagina) << "pages";
    std::vector<Chamada> quer = esperado.chamadas;
    std::sort(obtidas.begin(), obtidas.end());
    std::sort(quer.begin(), quer.end());
    std::vector<Chamada> faltam, sobram;
    std::set_difference(quer.begin(), quer.end(), obtidas.begin(), obtidas.end(), std::back_inserter(faltam));
    std::set_difference(obtidas.begin(), obtidas.end(), quer.begin(), quer.end(), std::back_inserter(sobram));
    QStringList relato;
    for (const Chamada& c : faltam)
        relato << "missing " + mostra(c);
    for (const Chamada& c : sobram)
        relato << "unexpected " + mostra(c);
    EXPECT_TRUE(relato.isEmpty()) << relato.join('\n').toStdString();
}

// The compact rows with the plate and production columns the nested layouts read.
inline QList<Linha> linhasAninhadas(int n, const QString& producao = {}, const QString& observacao = {})
{
    QList<Linha> linhas = linhasRelatorio(n, observacao);
    for (Linha& l : linhas) {
        l["PLACA_VEICULO"] = "ABC1234";
        l["producao_validade_produto"] = producao;
    }
    return linhas;
}

struct JanelaAninhada : JanelaCompacta {
    explicit JanelaAninhada(int linhas, const QString& producao = {}, int colunas = 136) : JanelaCompacta(0)
    {
        carrega(c.Q_RelatorioFrig, linhasAninhadas(linhas, producao), linhasAninhadas(1).first().keys());
        c.RDprint1.setTamanhoQteColunas(colunas);
        c.RDprint1.Abrir();
    }
};

// Page totals of n rows of 1250.5 kg and 10 units, as a person writes them.
inline QString pesoTotal(int n)
{
    static const QMap<int, QString> pesos{{0, "0,000"}, {1, "1.250,500"}, {2, "2.501,000"}, {3, "3.751,500"},
                                          {9, "11.254,500"}, {10, "12.505,000"}, {11, "13.755,500"},
                                          {12, "15.006,000"}, {21, "26.260,500"}, {22, "27.511,000"}};
    EXPECT_TRUE(pesos.contains(n)) << n;
    const QString p = pesos.value(n);
    return QString(15 - p.size(), ' ') + p;
}

inline QString quantidadeTotal(int n, int casas)
{
    const QString q = QString::number(10 * n) + "," + QString(casas, '0');
    return QString(9 - q.size(), ' ') + q;
}

// The footers of the Orminta layouts and of the Welnor-Trebonia guide without METODO_C, for
// the fixture's rows: seal time 14:30, three copies, today 7 March 2026, no edits typed.
inline void rodapeOrminta(LogEsperado& e, int n)
{
    e.em(38, 20, "1001 a 1002").em(38, 78, "0").em(38, 93, pesoTotal(n)).em(38, 130, "0 GRAUS")
        .em(41, 29, "ORIGEM - MT").em(41, 96, "FRIGORIFICO X").em(42, 28, "MARCA1").em(42, 98, "CLIENTE A")
        .em(43, 35, "EST 9").em(43, 95, "FRIG EMB").em(44, 28, "CAMINHAO PLACA: ABC1234").em(44, 93, "CIDADE A - SP")
        .em(45, 43, "14:30:00").em(46, 25, "L-55").em(47, 94, "03").em(51, 67, QString(18, ' ') + "ORIGEM", 16)
        .em(51, 115, "07", 16).em(51, 124, "Março", 16).em(51, 152, "2026", 16);
}

inline void rodapeWelnorTrebonia(LogEsperado& e, int n)
{
    e.em(24, 20, "1001 a 1002").em(24, 50, "0").em(24, 68, pesoTotal(n)).em(24, 91, quantidadeTotal(n, 2))
        .em(24, 107, "0 GRAUS").em(26, 21, "ORIGEM - MT").em(26, 84, "FRIGORIFICO X").em(27, 20, "MARCA1")
        .em(27, 85, "CLIENTE A").em(28, 22, "EST 9").em(28, 47, ",1234").em(28, 84, "FRIG EMB")
        .em(29, 20, "CAMINHAO PLACA: ABC1234").em(29, 79, "CIDADE A - SP").em(30, 83, "L-55").em(30, 31, "14:30:00")
        .em(31, 59, "03").em(35, 40, QString(18, ' ') + "ORIGEM", 16).em(35, 81, "07", 16).em(35, 91, "Março", 16)
        .em(36, 120, "2026", 16);
}

} // namespace tarok::printing::test
