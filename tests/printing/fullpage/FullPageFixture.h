#pragma once
// A window for the full-page layouts and the report's calls as comparable lines.
#include "tests/support/PrintFixture.h"
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace tarok::printing::test {

// Every row alike but its description, product and seal number, so the data block shows
// which row it was printed with. Weight 1000 and quantity 10 keep page totals readable.
inline QList<Linha> linhasPaginaInteira(int n, const QString& observacao = {})
{
    QList<Linha> linhas;
    for (int i = 1; i <= n; ++i)
        linhas << Linha{{"DESCRICAO", QString("PRODUTO %1").arg(i, 2, 10, QChar('0'))},
                        {"PESO", 1000.0},
                        {"QUANTIDADE", 10.0},
                        {"NATUREZA_VOLUME", "CX"},
                        {"NOTAS", "1001 a 1002"},
                        {"CONSIGNATARIO", "CLIENTE A"},
                        {"DESTINO", "CIDADE A - SP"},
                        {"REMETENTE", "FRIGORIFICO X"},
                        {"EMBARCADOR", "FRIG EMB"},
                        {"PONTO_EMBARQUE", "ORIGEM - MT"},
                        {"MARCA", "MARCA1"},
                        {"ESTABELECIMENTO_ORIGEM", "EST 9"},
                        {"SIF", 1234.0},
                        {"PLACAS", "ABC1D23/XYZ9K87"},
                        {"PLACA_VEICULO", "ABC1D23"},
                        {"NUMERO_LACRE", QString("L-%1").arg(i, 2, 10, QChar('0'))},
                        {"OBSERVACAO_CERTIFICADO", observacao},
                        {"DATA_EMISSAO", QDate(2026, 2, 20)},
                        {"CODIGO_EMPRESA", 1},
                        {"SEQUENCIAL_PEDIDO", 900},
                        {"SEQUENCIAL_PRODUTO", i}};
    return linhas;
}

struct JanelaPaginaInteira {
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    TF_CertificadoInspecao* variavel = &c;
    QStringList erros;
    QTemporaryDir dir;
    int limitePaginas = 12;

    explicit JanelaPaginaInteira(int linhas, const QString& observacao = {}, int idc = 0)
    {
        carrega(c.Q_RelatorioFrig, linhasPaginaInteira(linhas, observacao), linhasPaginaInteira(1).first().keys());
        carrega(c.Q_Verifica_Imprime_Dados, {{{"IMPRIME_DADOS_CERTIFICADO", idc}, {"CODIGO_EMPRESA", 1},
                                              {"SOMA_FRETE_NOTA", 1}}});
        carrega(c.Q_Empresa, {{{"CIDADE", "ORIGEM - MT"}, {"NOME_EMPRESA", "FRIGORIFICO X LTDA"}}});
        c.edVias.setValue(3);
        c.edGrau1.Text = "2";
        c.AdrockDateTimeEdit3.Time = (14 * 60 + 30) / 1440.0;
        c.ConsignatarioInicial = "CLIENTE A";
        c.DestinoInicial = "CIDADE A - SP";
        c.QuantidadePedidos = 1;
        c.NumeroDocumento = 4711;
        // The host opens a page that holds every position of these layouts.
        c.RDprint1.setTamanhoQteLinhas(66);
        c.RDprint1.setTamanhoQteColunas(160);
        c.RDprint1.OnErro = [this](dotmatrix::TRDprint&, const QString& m) { erros << m; };
        // A bound on the pages: a run that never ends stops here with a clear failure.
        c.RDprint1.OnNovaPagina = [this](dotmatrix::TRDprint&, int pagina) {
            if (pagina > limitePaginas)
                throw std::runtime_error("more pages than any expected document");
        };
        c.RDprint1.Abrir();
        qputenv("TAROK_TEXTOS_CLIENTE", dir.filePath("textoscliente.ini").toLocal8Bit());
    }
    ~JanelaPaginaInteira() { qunsetenv("TAROK_TEXTOS_CLIENTE"); }

    void textosCliente(const QByteArray& ini)
    {
        QFile f(dir.filePath("textoscliente.ini"));
        f.open(QIODevice::WriteOnly);
        f.write("[TextosCliente]\n" + ini);
    }
};

// The report's calls, one line each: "page line:column text" for texts (the font set
// added when it is not 64), "nova página N", "NAME=value" for page properties.
inline QStringList chamadas(const dotmatrix::TRDprint& r)
{
    QStringList out;
    for (const dotmatrix::ReportCall& call : r.calls()) {
        switch (call.kind) {
        case dotmatrix::ReportCall::Kind::Text:
            out << QString("%1 %2:%3 %4%5")
                       .arg(call.page)
                       .arg(call.line)
                       .arg(call.column)
                       .arg(call.text, call.fontSet == 64 ? QString() : QString(" [font %1]").arg(call.fontSet));
            break;
        case dotmatrix::ReportCall::Kind::NewPage: out << QString("nova página %1").arg(call.page); break;
        case dotmatrix::ReportCall::Kind::Property: out << QString("%1=%2").arg(call.text).arg(call.value); break;
        case dotmatrix::ReportCall::Kind::Error: out << "erro " + call.text; break;
        }
    }
    return out;
}

inline void comparaChamadas(const dotmatrix::TRDprint& r, const QStringList& esperadas)
{
    const QStringList reais = chamadas(r);
    const int n = int(std::max(reais.size(), esperadas.size()));
    for (int i = 0; i < n; ++i) {
        const QString real = i < reais.size() ? reais[i] : "<nothing>";
        const QString esperada = i < esperadas.size() ? esperadas[i] : "<nothing>";
        if (real != esperada) {
            ADD_FAILURE() << "call " << i + 1 << ": got \"" << real.toStdString() << "\", expected \""
                          << esperada.toStdString() << "\"";
            return;
        }
    }
}

// The expected call log, written line by line; columns as the layout gives them, before
// its shift.
struct LogEsperado {
    QStringList l;
    int pagina = 1;
    int deslocamento = 0;

    LogEsperado& em(int linha, int coluna, const QString& texto)
    {
        l << QString("%1 %2:%3 %4").arg(pagina).arg(linha).arg(coluna + deslocamento).arg(texto);
        return *this;
    }
    void novaPagina() { l << QString("nova página %1").arg(++pagina); }
    void propriedade(const QString& nome, int valor) { l << QString("%1=%2").arg(nome).arg(valor); }
};

// n items of weight 1000 and quantity 10: the page totals right-aligned in 15 and 10.
inline QString pesoTotal(int n)
{
    return (n == 0 ? QString("0,000") : QString("%1.000,000").arg(n)).rightJustified(15);
}
inline QString quantidadeTotal(int n)
{
    return QString("%1,00").arg(n * 10).rightJustified(10);
}

} // namespace tarok::printing::test
