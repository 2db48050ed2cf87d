// The columns docs/library.md says the layouts read of each print-context query, family by
// family, are the columns the layouts ask for: every print export runs on a window whose
// queries hold every column the TAROK host gives, and each column a layout asks of a query
// is recorded.
#include "MarkdownPages.h"
#include "printing/PrintExports.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/composed/LayoutsCompostos.h"
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/standalone/LayoutsAvulsos.h"
#include "tests/support/PrintFixture.h"
#include <QDir>
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

using namespace tarok::printing;
using tarok::printing::test::AmbienteImpressao;
using tarok::printing::test::carrega;
using tarok::printing::test::Linha;

// "Q_Empresa.CIDADE" by family ("compact", "mid-size", ...).
using Reads = std::map<QString, std::set<QString>>;

// The SQL text of each query as the host fills it; a layout that reopens a query on SQL of its
// own reads the columns of that SQL, not the host's.
const QString hostSql = QStringLiteral("-- the host's SQL");

std::set<QString>* recording = nullptr;
std::set<QString>* recordingOwnSql = nullptr;
void record(const HostQuery& query, const QString& column)
{
    if (!recording)
        return;
    if (query.SQL == QStringList{hostSql})
        recording->insert(query.name() + QLatin1Char('.') + column.toUpper());
    else
        recordingOwnSql->insert(query.name());
}

// The host's rows while the query holds the host's SQL; on a layout's own SQL, the same rows
// with a column for each name of that SQL (a value of 1 where the host's rows have none).
void hostRows(HostQuery& q, const QList<Linha>& rows)
{
    carrega(q, rows);
    q.SQL = QStringList{hostSql};
    q.source = [rows](HostQuery& query) {
        if (query.SQL == QStringList{hostSql}) {
            carrega(query, rows);
            return;
        }
        QStringList names;
        static const QRegularExpression name(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*\\b"));
        for (auto m = name.globalMatch(query.SQL.join(QLatin1Char('\n'))); m.hasNext();)
            names << m.next().captured(0).toUpper();
        QList<Linha> own = rows;
        for (Linha& row : own)
            for (const QString& n : names)
                if (!row.contains(n))
                    row.insert(n, 1.0);
        carrega(query, own);
    };
}

// A layout's family: the folder of the header that declares it.
QString familyOf(const char* layout)
{
    const std::map<QString, QString> names = {{"compact", "compact"}, {"midsize", "mid-size"},
        {"composed", "composed"}, {"fullpage", "full-page"}, {"standalone", "standalone"}};
    const QRegularExpression declared(QStringLiteral("\\bvoid %1\\(").arg(QLatin1String(layout)));
    for (const auto& [folder, family] : names) {
        const QDir dir(sourceTree() + QStringLiteral("/printing/") + folder);
        for (const QString& header : dir.entryList({QStringLiteral("*.h")}, QDir::Files))
            if (declared.match(readText(dir.filePath(header))).hasMatch())
                return family;
    }
    return {};
}

// The report rows the TAROK host gives (the columns of its query), two orders of two products.
QList<Linha> reportRows()
{
    QList<Linha> rows;
    for (int i = 1; i <= 3; ++i)
        rows << Linha{{"DESCRICAO", QStringLiteral("PRODUTO %1").arg(i)}, {"PESO", 1250.5 * i}, {"QUANTIDADE", 10.0 * i},
                      {"NATUREZA_VOLUME", "CAIXA"}, {"EMBALAGEM", "CAIXA"}, {"NUMERO_VOLUMES", 10.0 * i},
                      {"NOTAS", "55120 a 55121"}, {"CONSIGNATARIO", i < 3 ? "CLIENTE A" : "CLIENTE B"},
                      {"DESTINO", i < 3 ? "CIDADE A - SP" : "CIDADE B - PR"}, {"REMETENTE", "FRIGORIFICO X"},
                      {"EMBARCADOR", "FRIGORIFICO X"}, {"PONTO_EMBARQUE", "CHAPECO - SC"}, {"CIDADE", "CHAPECO"},
                      {"MARCA", "TAROK"}, {"ESTABELECIMENTO_ORIGEM", "EST 9"}, {"SIF", 1234.0},
                      {"SIF_EMPRESA", 1234.0}, {"NOME_FANTASIA", "FRIG X"}, {"CODIGO_EMPRESA", 1.0},
                      {"MEIO_TRANSPORTE", "CAMINHAO PLACA: ABC1D23"}, {"PLACA_VEICULO", "ABC1D23"},
                      {"PLACAS", "ABC1D23/XYZ9K87"}, {"HORA_LACRE", "2026-03-02 06:30:00"}, {"NUMERO_LACRE", "L-55"},
                      {"DATA_EMISSAO", QDate(2026, 3, 2)}, {"OBSERVACAO_CERTIFICADO", "MANTER CONGELADO"},
                      {"SEQUENCIAL_PEDIDO", i < 3 ? 7001 : 7002}, {"SEQUENCIAL_PRODUTO", i},
                      {"PRODUCAO_VALIDADE_PRODUTO", QVariant()}};
    return rows;
}

void fill(TF_CertificadoInspecao& w)
{
    hostRows(w.Q_RelatorioFrig, reportRows());
    hostRows(w.Q_Pedidos, {{{"SEQUENCIAL_PEDIDO", 7001}, {"OBSERVACAO_CERTIFICADO", "MANTER CONGELADO"}},
                           {{"SEQUENCIAL_PEDIDO", 7002}, {"OBSERVACAO_CERTIFICADO", QString()}}});
    hostRows(w.Q_Empresa, {{{"CODIGO_EMPRESA", 1.0}, {"NOME_EMPRESA", "FRIGORIFICO X"}, {"CIDADE", "CHAPECO - SC"},
                            {"DESCRICAO_CIDADE", "CHAPECO - SC"}}});
    hostRows(w.Q_Verifica_Imprime_Dados,
             {{{"IMPRIME_DADOS_CERTIFICADO", "S"}, {"CODIGO_EMPRESA", 1.0}, {"SOMA_FRETE_NOTA", "N"}}});
    hostRows(w.Q_SIF, {{{"SIF", 1234.0}}});
    w.DBGrid2.SelectedRows = {1, 2};
    w.QuantidadePedidos = 2;
    w.NumeroDocumento = 41;
    // Positions beyond the design page are no concern here (each export's page is the host's).
    w.RDprint1.OnErro = [](auto&, const QString&) {};
    w.RDprint2.OnErro = [](auto&, const QString&) {};
    w.RDprint1.Abrir();
    w.RDprint2.Abrir();
}

void fill(TF_CertificadoInspecaoAvulsa& w)
{
    hostRows(w.Q_Certificado_Avulsa, {{{"DESCRICAO", "MIUDOS"}, {"PESO", 1250.5}, {"VOLUME", 50.0}, {"NATUREZA", "CAIXA"}}});
    hostRows(w.Q_Empresa, {{{"CODIGO_EMPRESA", 1.0}, {"NOME_EMPRESA", "FRIGORIFICO X"}, {"CIDADE", "CHAPECO - SC"},
                            {"DESCRICAO_CIDADE", "CHAPECO - SC"}}});
    w.RDprint1.OnErro = [](auto&, const QString&) {};
    w.RDprint1.Abrir();
}

struct Print {
    const char* exportName;
    const char* layout;
    std::function<void()> run;
};

template <class Window>
std::function<void()> printing(void (*layout)(Window* const&))
{
    return [layout] {
        Window w;
        fill(w);
        Window* variavel = &w;
        layout(variavel);
    };
}

std::vector<Print> prints()
{
#define TAROK_PRINT_ENTRY(exportName, Window, layout) Print{#exportName, #layout, printing<Window>(&layout)},
    return {TAROK_PRINT_EXPORTS(TAROK_PRINT_ENTRY)};
#undef TAROK_PRINT_ENTRY
}

// What the layouts ask for, by family; a layout that fails or aborts is named in `failures`.
Reads layoutsReads(QStringList& failures, Reads& ownSql)
{
    Reads reads;
    HostQuery::fieldLookup = record;
    for (const Print& p : prints()) {
        const QString family = familyOf(p.layout);
        if (family.isEmpty()) {
            failures << QStringLiteral("%1: no family declares %2").arg(p.exportName, p.layout);
            continue;
        }
        recording = &reads[family];
        recordingOwnSql = &ownSql[family];
        AmbienteImpressao ambiente;
        try {
            p.run();
        } catch (const std::exception& e) {
            failures << QStringLiteral("%1: %2").arg(p.exportName, QString::fromUtf8(e.what()));
        }
        recording = nullptr;
    }
    HostQuery::fieldLookup = nullptr;
    return reads;
}

// The page's table of the queries a family's layouts reopen on SQL of their own: a header
// "| reopened on the layout's SQL | compact | ... |", a row a query.
Reads pageOwnSql(const QString& page)
{
    Reads reads;
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("| reopened on the layout's SQL |")))
            continue;
        QStringList families = lines[i].split(QLatin1Char('|')).mid(2);
        for (QString& f : families)
            f = f.trimmed();
        for (int j = i + 2; j < lines.size() && lines[j].startsWith(QLatin1Char('|')); ++j) {
            QStringList cells = lines[j].split(QLatin1Char('|'));
            cells.removeFirst();
            const QString query = cells.value(0).trimmed().remove(QLatin1Char('`'));
            for (int c = 1; c < cells.size() && c - 1 < families.size(); ++c)
                if (cells[c].trimmed() == QLatin1String("x"))
                    reads[families[c - 1]].insert(query);
        }
    }
    return reads;
}

// The page's tables of columns: a header "| `Q_...` column | compact | mid-size | ... |", a row
// a column with an x under each family whose layouts read it.
Reads pageReads(const QString& page)
{
    Reads reads;
    const QRegularExpression header(QStringLiteral("^\\|\\s*`(Q_[A-Za-z_]+)` column\\s*\\|(.*)$"));
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = header.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const QString query = m.captured(1);
        QStringList families = m.captured(2).split(QLatin1Char('|'));
        for (QString& f : families)
            f = f.trimmed();
        for (int j = i + 2; j < lines.size() && lines[j].startsWith(QLatin1Char('|')); ++j) {
            QStringList cells = lines[j].split(QLatin1Char('|'));
            cells.removeFirst();
            const QString column = cells.value(0).trimmed().remove(QLatin1Char('`'));
            for (int c = 1; c < cells.size() && c - 1 < families.size(); ++c)
                if (cells[c].trimmed() == QLatin1String("x"))
                    reads[families[c - 1]].insert(query + QLatin1Char('.') + column);
        }
    }
    return reads;
}

QString listed(const std::set<QString>& columns)
{
    QStringList out(columns.begin(), columns.end());
    return out.join(QStringLiteral(", "));
}

TEST(DocsPrintContext, TheColumnsThePageListsAreThoseTheLayoutsRead)
{
    QStringList failures;
    Reads ownSql;
    const Reads code = layoutsReads(failures, ownSql);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    const QString text = readText(sourceTree() + QStringLiteral("/docs/library.md"));
    const Reads page = pageReads(text);
    QString read;
    for (const auto& [family, columns] : code)
        read += family + QStringLiteral(": ") + listed(columns) + QStringLiteral("\n  own SQL: ")
            + listed(ownSql[family]) + QLatin1Char('\n');
    ASSERT_FALSE(page.empty()) << "docs/library.md has no table of the columns the layouts read; they read:\n"
                               << read.toStdString();
    const Reads pageOwn = pageOwnSql(text);
    for (const char* family : {"compact", "mid-size", "composed", "full-page", "standalone"}) {
        const std::set<QString> none;
        EXPECT_EQ(listed(ownSql.count(family) ? ownSql.at(family) : none).toStdString(),
                  listed(pageOwn.count(family) ? pageOwn.at(family) : none).toStdString())
            << family << ": the queries its layouts reopen on SQL of their own";
        const std::set<QString>& read = code.count(family) ? code.at(family) : std::set<QString>();
        const std::set<QString>& said = page.count(family) ? page.at(family) : std::set<QString>();
        std::set<QString> unsaid, unread;
        std::set_difference(read.begin(), read.end(), said.begin(), said.end(), std::inserter(unsaid, unsaid.end()));
        std::set_difference(said.begin(), said.end(), read.begin(), read.end(), std::inserter(unread, unread.end()));
        EXPECT_TRUE(unsaid.empty()) << family << ": read by the layouts, not on the page: " << listed(unsaid).toStdString();
        EXPECT_TRUE(unread.empty()) << family << ": on the page, read by no layout: " << listed(unread).toStdString();
        EXPECT_FALSE(read.empty()) << family;
    }
}

// The table reads what is marked: a check of the check, on a page of its own.
TEST(DocsPrintContext, APageTableIsReadColumnByColumnAndFamilyByFamily)
{
    const Reads page = pageReads(QStringLiteral("| `Q_SIF` column | compact | mid-size |\n"
                                                "|---|---|---|\n"
                                                "| `SIF` | x | |\n"
                                                "| `OUTRA` | | x |\n"
                                                "\n"
                                                "| `SIF` | x | x |\n"));
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page.at("compact"), std::set<QString>{QStringLiteral("Q_SIF.SIF")});
    EXPECT_EQ(page.at("mid-size"), std::set<QString>{QStringLiteral("Q_SIF.OUTRA")});
}

} // namespace
