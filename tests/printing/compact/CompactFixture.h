/*
 * Builds numbered report rows, loads them with the other queries into a certificate window whose
 * printer is already open, and writes the item line expected for a given row. The constructor does
 * the whole setup, so a test can replace a query or field afterwards and then print. Rows and
 * expected lines agree only because both use the same literals and number format; change them
 * together.
 */
#pragma once
// Report rows and a window shared by the compact layout tests.
#include "tests/support/PrintFixture.h"
#include <QTemporaryDir>

namespace tarok::printing::test {

// Every row alike but its description, so a page shows where each row went.
inline QList<Linha> linhasRelatorio(int n, const QString& observacao = {})
{
    QList<Linha> linhas;
    // Counts from 1 and pads to two digits: row 3 is "PRODUTO 03", row 100 "PRODUTO 100". With n
    // of 0 the list stays empty.
    for (int i = 1; i <= n; ++i)
        linhas << Linha{{"DESCRICAO", QString("PRODUTO %1").arg(i, 2, 10, QChar('0'))},
                        {"PESO", 1250.5},
                        {"QUANTIDADE", 10.0},
                        {"NATUREZA_VOLUME", "CX"},
                        {"NOTAS", "1001 a 1002"},
                        {"CONSIGNATARIO", "CLIENTE A"},
                        {"DESTINO", "CIDADE A - SP"},
                        {"REMETENTE", "FRIGORIFICO X"},
                        {"EMBARCADOR", "FRIG EMB"},
                        {"PONTO_EMBARQUE", "ORIGEM - MT"},
                        {"CIDADE", "ORIGEM"},
                        {"MARCA", "MARCA1"},
                        {"ESTABELECIMENTO_ORIGEM", "EST 9"},
                        {"SIF", 1234.0},
                        {"MEIO_TRANSPORTE", "CAMINHAO PLACA: ABC1234"},
                        {"HORA_LACRE", "08:30"},
                        {"NUMERO_LACRE", "L-55"},
                        {"OBSERVACAO_CERTIFICADO", observacao},
                        {"DATA_EMISSAO", QDate(2026, 2, 20)},
                        {"SEQUENCIAL_PEDIDO", 900},
                        {"SEQUENCIAL_PRODUTO", i}};
    return linhas;
}

struct JanelaCompacta {
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    TF_CertificadoInspecao* variavel = &c;
    QStringList erros;
    QTemporaryDir dir;

    explicit JanelaCompacta(int linhas, int idc = 0, int somaFrete = 1)
    {
        carrega(c.Q_RelatorioFrig, linhasRelatorio(linhas));
        carrega(c.Q_Verifica_Imprime_Dados, {{{"IMPRIME_DADOS_CERTIFICADO", idc}, {"CODIGO_EMPRESA", 1},
                                              {"SOMA_FRETE_NOTA", somaFrete}}});
        carrega(c.Q_Empresa, {{{"CIDADE", "ORIGEM - MT"}, {"NOME_EMPRESA", "FRIGORIFICO X LTDA"}}});
        // The same SIF that linhasRelatorio gives its rows.
        sifs({1234});
        c.edVias.setValue(3);
        // Time is a fraction of a day: 14:30 is 870 of 1440 minutes, about 0.604.
        c.AdrockDateTimeEdit3.Time = (14 * 60 + 30) / 1440.0;
        c.ConsignatarioInicial = "CLIENTE A";
        c.DestinoInicial = "CIDADE A - SP";
        c.QuantidadePedidos = 1;
        c.NumeroDocumento = 4711;
        // Set before Abrir, so that an error raised while opening is collected too.
        c.RDprint1.OnErro = [this](dotmatrix::TRDprint&, const QString& m) { erros << m; };
        c.RDprint1.Abrir();
        // The plant text is a deployment setting.
        const QString ini = dir.filePath("textoscliente.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[TextosCliente]\nTextoPlantaSorvane=PLANTA S\n");
        // Closed before the path is published, so the text is on disk for whoever reads it.
        f.close();
        qputenv("TAROK_TEXTOS_CLIENTE", ini.toLocal8Bit());
    }
    // The variable belongs to the whole process: destroying one window also takes it from another
    // still alive.
    ~JanelaCompacta() { qunsetenv("TAROK_TEXTOS_CLIENTE"); }

    void sifs(const QList<int>& valores)
    {
        // Captures the list by value, since the query may run after the caller's temporary is
        // gone. A later call replaces the earlier source.
        c.Q_SIF.source = [valores](HostQuery& q) {
            std::vector<HostQuery::Row> rows;
            for (int v : valores)
                rows.push_back({QVariant(double(v))});
            q.setRows({"SIF"}, rows);
        };
    }
};

// The item line of every row: PESO 1250.5 and QUANTIDADE 10 in their widths.
inline void item(PaginaEsperada& p, int linha, int n, int colDescricao, int colPeso, int colQuantidade,
                 int colNatureza, int larguraQuantidade = 9)
{
    p.em(linha, colDescricao, QString("PRODUTO %1").arg(n, 2, 10, QChar('0')));
    p.em(linha, colPeso, "      1.250,500");
    // "10,00" takes five characters, so the default width of 9 puts four spaces before it.
    p.em(linha, colQuantidade, QString(larguraQuantidade - 5, ' ') + "10,00");
    p.em(linha, colNatureza, "CX");
}

} // namespace tarok::printing::test
