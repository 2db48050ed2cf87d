/*
 * Feeds a certificate window with made-up invoice rows and keeps what printing leaves behind. A
 * test builds rows with nota or linhaComposta, stores them in the window's `linhas` and then
 * prints. Opening the report query records its SQL text and loads those rows, so they must be in
 * place before that. Printer errors collect in `erros`, and itemComposto writes the item lines
 * expected for the same rows. The customer texts come from a temporary file named by an
 * environment variable, which lasts as long as the window.
 */
#pragma once
// A certificate window whose report query answers the composed query with rows the test
// gives, the text it was opened with kept; and the item lines of those rows.
#include "tests/support/PrintFixture.h"
#include <QFile>
#include <QTemporaryDir>

namespace tarok::printing::test {

// The same sixteen names as the keys in linhaComposta; a field added to one has to be added to the
// other.
inline const QStringList ColunasCompostas{
    "DESCRICAO", "PESO", "QUANTIDADE", "NATUREZA_VOLUME", "NOTAS", "CONSIGNATARIO", "DESTINO", "REMETENTE",
    "EMBARCADOR", "MEIO_TRANSPORTE", "NUMERO_LACRE", "PONTO_EMBARQUE", "ESTABELECIMENTO_ORIGEM", "SIF",
    "QTDE_ITEM_NOTA", "OBSERVACAO_CERTIFICADO"};

// Every row alike but its description and invoice: weight 1,000.25 and quantity 5.
inline Linha linhaComposta(int nota, int n, const QString& destino = "CIDADE A - PA", int itensNota = 0,
                           const QString& observacao = {}, const QString& remetente = "FRIGORIFICO NORTE")
{
    return Linha{{"DESCRICAO", QString("PRODUTO %1").arg(n, 2, 10, QChar('0'))},
                 {"PESO", 1000.25},
                 {"QUANTIDADE", 5.0},
                 {"NATUREZA_VOLUME", "CX"},
                 {"NOTAS", double(nota)},
                 {"CONSIGNATARIO", "CLIENTE A"},
                 {"DESTINO", destino},
                 {"REMETENTE", remetente},
                 {"EMBARCADOR", "EMBARCADOR NORTE"},
                 {"MEIO_TRANSPORTE", "VOLVO FH PLACA: ABC1D23"},
                 {"NUMERO_LACRE", "L-77"},
                 {"PONTO_EMBARQUE", "MARABA - PA"},
                 {"ESTABELECIMENTO_ORIGEM", QVariant()},
                 {"SIF", 2345.0},
                 {"QTDE_ITEM_NOTA", itensNota},
                 {"OBSERVACAO_CERTIFICADO", observacao}};
}

// n rows of one invoice, numbered from `primeiro`.
inline QList<Linha> nota(int numero, int primeiro, int n, const QString& destino = "CIDADE A - PA",
                         const QString& observacao = {}, const QString& remetente = "FRIGORIFICO NORTE")
{
    // Each row also carries the invoice's item count: nota(1001, 3, 2) gives PRODUTO 03 and
    // PRODUTO 04, both with QTDE_ITEM_NOTA 2.
    QList<Linha> linhas;
    for (int i = 0; i < n; ++i)
        linhas << linhaComposta(numero, primeiro + i, destino, n, observacao, remetente);
    return linhas;
}

// Cannot be copied, because of QTemporaryDir, and must stay where it was built: `variavel` and the
// callbacks point into this object.
struct JanelaComposta {
    AmbienteImpressao amb;
    TF_CertificadoInspecao c;
    TF_CertificadoInspecao* variavel = &c;
    QList<Linha> linhas;     // what the composed query returns
    QStringList sqlAbertas;  // the texts the report query was opened with
    QStringList erros;
    QTemporaryDir dir;

    JanelaComposta()
    {
        // Runs at every opening and reads `linhas` at that moment, so rows may be set or changed
        // after construction.
        c.Q_RelatorioFrig.source = [this](HostQuery& q) {
            sqlAbertas << q.SQL.join('\n');
            carrega(q, linhas, ColunasCompostas);
        };
        carrega(c.Q_Empresa, {{{"NOME_EMPRESA", "FRIGORIFICO NORTE LTDA"}, {"CIDADE", "MARABA - PA"}}});
        carrega(c.Q_Pedidos, {{{"SEQUENCIAL_PEDIDO", 901}}, {{"SEQUENCIAL_PEDIDO", 902}}, {{"SEQUENCIAL_PEDIDO", 903}}});
        c.edSerie.Text = "1";
        c.edVias.setValue(3);
        // Time as a fraction of a day: 14:30 is 870 of 1,440 minutes.
        c.AdrockDateTimeEdit3.Time = (14 * 60 + 30) / 1440.0;
        c.QuantidadePedidos = 2;
        c.RDprint2.setTamanhoQteColunas(134);
        // Connected before the report is opened, so errors raised by the opening are kept too.
        c.RDprint2.OnErro = [this](dotmatrix::TRDprint&, const QString& m) { erros << m; };
        c.RDprint2.Abrir();
        const QString ini = dir.filePath("textoscliente.ini");
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[TextosCliente]\nPalavraPlanta=LUMBREDA\nEmpresaRemetente=3\nTextoFirma=KALVOR BEEF\n");
        // Closing writes out the buffered text before the variable makes the file available to
        // readers.
        f.close();
        // Shared by the whole process: with two windows alive, the later one sets the path and the
        // first destroyed removes it.
        qputenv("TAROK_TEXTOS_CLIENTE", ini.toLocal8Bit());
    }
    // Runs before the members are destroyed, so the variable is gone before its directory.
    ~JanelaComposta() { qunsetenv("TAROK_TEXTOS_CLIENTE"); }
};

// The caller passes the layout's columns. `larguraQuantidade` must be at least 4, the length of
// "5,00"; a width of 9 puts five blanks before it.
inline void itemComposto(PaginaEsperada& p, int linha, int n, int colDescricao, int colPeso, int colQuantidade,
                         int larguraQuantidade, int colNatureza)
{
    p.em(linha, colDescricao, QString("PRODUTO %1").arg(n, 2, 10, QChar('0')));
    p.em(linha, colPeso, "      1.000,250");
    p.em(linha, colQuantidade, QString(larguraQuantidade - 4, ' ') + "5,00");
    p.em(linha, colNatureza, "CX");
}

} // namespace tarok::printing::test
