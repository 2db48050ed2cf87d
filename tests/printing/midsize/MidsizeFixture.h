/*
 * Prepares what a layout prints from and what a test reads back afterwards. Building JanelaMedia
 * installs the scripted database, loads the form's queries, opens both reports and points an
 * environment variable at a temporary ini file. The test then adjusts the form, runs a layout and
 * inspects the recorded SQL steps, report errors or page grids. The constructor sets both the
 * database pointer and the variable, so finish printing with one window before building the next.
 */
#pragma once
// Report rows, a window and a scripted print database shared by the mid-size layout tests.
#include "tests/support/PrintFixture.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace tarok::printing::test {

// Every row alike but its description and product, so a page shows where each row went.
inline QList<Linha> linhasMedias(int n)
{
    // Zero gives an empty list. Row 7 carries PRODUTO 07 and SEQUENCIAL_PRODUTO 7, and totals are
    // plain multiples: 13 rows weigh 16256.5.
    QList<Linha> linhas;
    for (int i = 1; i <= n; ++i)
        linhas << Linha{{"DESCRICAO", QString("PRODUTO %1").arg(i, 2, 10, QChar('0'))},
                        {"PESO", 1250.5},
                        {"QUANTIDADE", 10.0},
                        {"NATUREZA_VOLUME", "CX"},
                        {"NUMERO_VOLUMES", 4.0},
                        {"EMBALAGEM", "CAIXA"},
                        {"NOTAS", "1001 a 1002"},
                        {"CONSIGNATARIO", "CLIENTE A"},
                        {"DESTINO", "CIDADE A - SP"},
                        {"REMETENTE", "FRIGORIFICO X"},
                        {"EMBARCADOR", "FRIG EMB"},
                        {"PONTO_EMBARQUE", "ORIGEM DO NORTE ALTO - MT"},
                        {"CIDADE", "ORIGEM"},
                        {"ESTABELECIMENTO_ORIGEM", "EST 9"},
                        {"SIF", 1234.0},
                        {"SIF_EMPRESA", 1234.0},
                        {"NOME_FANTASIA", "FRIG X"},
                        {"CODIGO_EMPRESA", 1.0},
                        {"MEIO_TRANSPORTE", "CAMINHAO PLACA: ABC1234"},
                        {"PLACA_VEICULO", "ABC1234"},
                        {"NUMERO_LACRE", "L-55"},
                        {"OBSERVACAO_CERTIFICADO", QString()},
                        {"DATA_EMISSAO", QDate(2026, 2, 20)},
                        {"SEQUENCIAL_PEDIDO", 900},
                        {"SEQUENCIAL_PRODUTO", i}};
    return linhas;
}

// Answers each query by a word of its text; a step may be made to fail.
class BancoMedio : public FakePrintDatabase {
public:
    std::vector<std::vector<QVariant>> faturamento{{QStringLiteral("2026-02-25 00:00:00")}};
    std::vector<std::vector<QVariant>> razaoSocial{{QStringLiteral("PEMRIN ALIMENTOS S.A.")}};
    // Runs after the step is recorded and before the answer, so a throw from here still leaves the
    // query in steps.
    std::function<void()> falhaFaturamento;
    std::vector<std::vector<QVariant>> Open(const SqlStep& step) override
    {
        steps << step;
        // The match is case-sensitive and may hit any line of the statement.
        const QString texto = step.sql.join('\n');
        if (texto.contains("data_faturamento")) {
            if (falhaFaturamento)
                falhaFaturamento();
            return faturamento;
        }
        if (texto.contains("RAZAO_SOCIAL"))
            return razaoSocial;
        return {};
    }
};

// Must stay where it was built: variavel points at its own c, and the error handlers capture this.
// Members die in reverse order, so the form goes before the database it was given.
struct JanelaMedia {
    AmbienteImpressao amb;
    BancoMedio db;
    TF_CertificadoInspecao c;
    TF_CertificadoInspecao* variavel = &c;
    QStringList erros;
    QTemporaryDir dir;

    explicit JanelaMedia(int linhas, const QByteArray& textosCliente = {})
    {
        setPrintDatabase(&db);
        carrega(c.Q_RelatorioFrig, linhasMedias(linhas));
        carrega(c.Q_Pedidos, {{{"SEQUENCIAL_PEDIDO", 900}, {"OBSERVACAO_CERTIFICADO", QString()}}});
        carrega(c.Q_Empresa, {{{"CIDADE", "ORIGEM - MT"}, {"NOME_EMPRESA", "FRIGORIFICO X LTDA"}}});
        c.edVias.setValue(3);
        // Time is a fraction of a day: 870 minutes of 1440 print as 14:30:00.
        c.AdrockDateTimeEdit3.Time = (14 * 60 + 30) / 1440.0;
        c.ConsignatarioInicial = "CLIENTE A";
        c.DestinoInicial = "CIDADE A - SP";
        c.QuantidadePedidos = 1;
        // The host opens both reports wide enough for these layouts.
        for (auto* r : {&c.RDprint1, &c.RDprint2}) {
            r->setTamanhoQteColunas(136);
            r->OnErro = [this](dotmatrix::TRDprint&, const QString& m) { erros << m; };
            r->Abrir();
        }
        const QString ini = dir.filePath("textoscliente.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        // The section header is written here, so callers pass bare key=value lines.
        f.write("[TextosCliente]\n" + textosCliente);
        f.close();
        qputenv("TAROK_TEXTOS_CLIENTE", ini.toLocal8Bit());
    }
    // Runs before dir is destroyed, so the variable never names a deleted file.
    ~JanelaMedia() { qunsetenv("TAROK_TEXTOS_CLIENTE"); }

    // Hands over the full column list as well; a test that wants a column missing calls carrega
    // itself.
    void linhas(const QList<Linha>& l) { carrega(c.Q_RelatorioFrig, l, linhasMedias(1).first().keys()); }
    void observacaoPedido(const QString& texto)
    {
        carrega(c.Q_Pedidos, {{{"SEQUENCIAL_PEDIDO", 900}, {"OBSERVACAO_CERTIFICADO", texto}}});
    }
    QStringList grade(const dotmatrix::TRDprint& r, int pagina) const
    {
        return dotmatrix::textGrid(r.pages().at(size_t(pagina - 1)));
    }
};

// The item line of every row: PESO 1250.5 and QUANTIDADE 10 in their widths.
inline void item(PaginaEsperada& p, int linha, int n, int colDescricao, int colPeso, int colQuantidade,
                 int colNatureza, int larguraQuantidade)
{
    p.em(linha, colDescricao, QString("PRODUTO %1").arg(n, 2, 10, QChar('0')));
    p.em(linha, colPeso, "      1.250,500");
    // The width must be at least 5; a width of 9 puts four blanks before 10,00.
    p.em(linha, colQuantidade, QString(larguraQuantidade - 5, ' ') + "10,00");
    p.em(linha, colNatureza, "CX");
}

} // namespace tarok::printing::test
