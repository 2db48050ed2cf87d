// The columns docs/library.md says the layouts read of each print-context query, family by
// family, are the columns the layouts ask for: every print export runs on windows whose
// queries hold every column the TAROK host gives, and each column a layout asks of a query
// is recorded. A layout reads some columns on one branch only (the plant registration where
// the origin establishment is empty): it runs on several windows, one a branch, and every
// column its family's sources name must have been asked for on one of them.
#include "MarkdownPages.h"
#include "printing/PrintExports.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/composed/LayoutsCompostos.h"
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/standalone/LayoutsAvulsos.h"
#include "platform/ui/Abort.h"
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
std::set<QString>* recordingOwnColumns = nullptr;
void record(const HostQuery& query, const QString& column)
{
    if (!recording)
        return;
    if (query.SQL == QStringList{hostSql}) {
        recording->insert(query.name() + QLatin1Char('.') + column.toUpper());
    } else {
        recordingOwnSql->insert(query.name());
        recordingOwnColumns->insert(column.toUpper());
    }
}

// A window the layouts run on: each one takes branches the others do not.
struct Variante {
    const char* nome;
    bool textosVazios = false;     // every text of the queries' rows empty (a blank MARCA, no origin)
    bool editsPreenchidos = false; // every edit that stands for a row's value filled, the split checked
    bool naoComestivel = false;    // the probe answers "not edible"
    const char* calculo = "METODO_A";
    bool imprimeDados = false;     // the company prints its data (1), without the freight sum (0)
};
const Variante variantes[] = {
    {"the host's rows"},
    {"empty texts", true},
    {"the company's data", false, false, false, "METODO_A", true},
    {"the edits", false, true, true, "METODO_C", true},
    {"empty texts and the edits", true, true, true},
};
const Variante* variante = &variantes[0];

QList<Linha> comVariante(QList<Linha> rows)
{
    if (variante->textosVazios)
        for (Linha& row : rows)
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.value().typeId() == QMetaType::QString)
                    it.value() = QString();
    return rows;
}

// The host's rows while the query holds the host's SQL; on a layout's own SQL, the same rows
// with a column for each name of that SQL (a value of 1 where the host's rows have none).
void hostRows(HostQuery& q, const QList<Linha>& given)
{
    const QList<Linha> rows = comVariante(given);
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
    hostRows(w.Q_Verifica_Imprime_Dados, {{{"IMPRIME_DADOS_CERTIFICADO", variante->imprimeDados ? 1.0 : 0.0},
                                           {"CODIGO_EMPRESA", 1.0}, {"SOMA_FRETE_NOTA", 0.0}}});
    hostRows(w.Q_SIF, {{{"SIF", 1234.0}}});
    w.DBGrid2.SelectedRows = {1, 2};
    w.QuantidadePedidos = 2;
    w.NumeroDocumento = 41;
    // Positions beyond the design page are no concern here (each export's page is the host's).
    w.RDprint1.OnErro = [](auto&, const QString&) {};
    w.RDprint2.OnErro = [](auto&, const QString&) {};
    w.RDprint1.Abrir();
    w.RDprint2.Abrir();
    if (variante->editsPreenchidos) {
        for (TEdit* e : {&w.edit_notas, &w.edit_consignatario, &w.edit_destino, &w.edtPontoEmbarque, &w.edtMarca,
                         &w.edtEstabelecimentoOrigem, &w.edtRemetente, &w.edtEmbarcador, &w.EdtSIF, &w.edObsGeral,
                         &w.edit_remetente, &w.edit_embarcador})
            e->Text = QStringLiteral("EDITADO");
        w.edGrau1.Text = QStringLiteral("5");
        w.CheckBox1.Checked = false;
        w.CheckBox2.Checked = true;
        w.AdrockRadioGroup1.ItemIndex = 0;
        w.AdrockDateTimeEdit3.Time = 0.25;
        w.edit_data_emissao.Date = 46083;
        w.edVias.setValue(3);
        w.Memo1.setText(QStringLiteral("OBSERVACAO DO CORPO"));
        w.DBMemo1.setText(QStringLiteral("OBSERVACAO DO PEDIDO"));
        w.Diversos = true;
        w.DiversosVerificado = true;
        w.VarianteLayout = 1;
    }
}

void fill(TF_CertificadoInspecaoAvulsa& w)
{
    hostRows(w.Q_Certificado_Avulsa, {{{"DESCRICAO", "MIUDOS"}, {"PESO", 1250.5}, {"VOLUME", 50.0}, {"NATUREZA", "CAIXA"}}});
    hostRows(w.Q_Empresa, {{{"CODIGO_EMPRESA", 1.0}, {"NOME_EMPRESA", "FRIGORIFICO X"}, {"CIDADE", "CHAPECO - SC"},
                            {"DESCRICAO_CIDADE", "CHAPECO - SC"}}});
    w.RDprint1.OnErro = [](auto&, const QString&) {};
    w.RDprint1.Abrir();
    if (variante->editsPreenchidos)
        for (TEdit* e : {&w.Edit1, &w.Edit2, &w.Edit3, &w.Edit4, &w.Edit5, &w.Edit6, &w.Edit7, &w.Edit8, &w.Edit9,
                         &w.Edit10, &w.Edit11, &w.Edit12, &w.Edit13, &w.Edit14, &w.Edit15})
            e->Text = QStringLiteral("7");
}

// The report a layout printed on: the one with texts on its first page.
QString printedOn(const TF_CertificadoInspecao& w)
{
    const auto hasTexts = [](const tarok::dotmatrix::TRDprint& r) { return !r.pages().empty() && !r.pages().front().texts.empty(); };
    return hasTexts(w.RDprint2) ? w.RDprint2.name() : hasTexts(w.RDprint1) ? w.RDprint1.name() : QString();
}
QString printedOn(const TF_CertificadoInspecaoAvulsa& w)
{
    return !w.RDprint1.pages().empty() && !w.RDprint1.pages().front().texts.empty() ? w.RDprint1.name() : QString();
}

struct Print {
    const char* exportName;
    const char* layout;
    // Runs the layout on a window of its own and says the report it printed on.
    std::function<QString()> run;
};

template <class Window>
std::function<QString()> printing(void (*layout)(Window* const&))
{
    return [layout] {
        Window w;
        fill(w);
        Window* variavel = &w;
        layout(variavel);
        w.RDprint1.Fechar();
        if constexpr (std::is_same_v<Window, TF_CertificadoInspecao>)
            w.RDprint2.Fechar();
        return printedOn(w);
    };
}

std::vector<Print> prints()
{
#define TAROK_PRINT_ENTRY(exportName, Window, layout, ...) Print{#exportName, #layout, printing<Window>(&layout)},
    return {TAROK_PRINT_EXPORTS(TAROK_PRINT_ENTRY)};
#undef TAROK_PRINT_ENTRY
}

// What the layouts ask for, by family, on every window; a layout that fails or aborts is
// named in `failures`. `ownColumns`: the columns asked of a query reopened on a layout's SQL.
Reads layoutsReads(QStringList& failures, Reads& ownSql, Reads& ownColumns)
{
    Reads reads;
    HostQuery::fieldLookup = record;
    for (const Print& p : prints()) {
        const QString family = familyOf(p.layout);
        if (family.isEmpty()) {
            failures << QStringLiteral("%1: no family declares %2").arg(p.exportName, p.layout);
            continue;
        }
        for (const Variante& v : variantes) {
            variante = &v;
            recording = &reads[family];
            recordingOwnSql = &ownSql[family];
            recordingOwnColumns = &ownColumns[family];
            AmbienteImpressao ambiente;
            ambiente.db.calculoFaturamento = QString::fromLatin1(v.calculo);
            if (v.naoComestivel)
                ambiente.db.comestivel = {{0}};
            try {
                p.run();
            } catch (const std::exception& e) {
                failures << QStringLiteral("%1 (%2): %3").arg(p.exportName, v.nome, QString::fromUtf8(e.what()));
            }
            recording = nullptr;
        }
    }
    variante = &variantes[0];
    HostQuery::fieldLookup = nullptr;
    return reads;
}

// The column names a folder's sources spell ("SIF", QStringLiteral("MARCA")) among `known`.
std::set<QString> spelledColumns(const QString& folder, const std::set<QString>& known)
{
    std::set<QString> spelled;
    static const QRegularExpression literal(QStringLiteral("\"([A-Z][A-Z0-9_]*)\""));
    const QDir dir(sourceTree() + QStringLiteral("/printing/") + folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files))
        for (auto m = literal.globalMatch(readText(dir.filePath(file))); m.hasNext();)
            if (const QString name = m.next().captured(1); known.count(name))
                spelled.insert(name);
    return spelled;
}

// Every column of the windows' queries, by name alone.
std::set<QString> windowColumns()
{
    std::set<QString> names;
    QList<QList<Linha>> queries{reportRows(), {{{"SEQUENCIAL_PEDIDO", 1}, {"OBSERVACAO_CERTIFICADO", 1}}},
        {{{"CODIGO_EMPRESA", 1}, {"NOME_EMPRESA", 1}, {"CIDADE", 1}, {"DESCRICAO_CIDADE", 1}}},
        {{{"IMPRIME_DADOS_CERTIFICADO", 1}, {"SOMA_FRETE_NOTA", 1}}}, {{{"SIF", 1}}},
        {{{"DESCRICAO", 1}, {"PESO", 1}, {"VOLUME", 1}, {"NATUREZA", 1}}}};
    for (const QList<Linha>& rows : queries)
        for (const QString& c : rows.first().keys())
            names.insert(c);
    return names;
}

std::set<QString> namesOnly(const std::set<QString>& reads)
{
    std::set<QString> names;
    for (const QString& r : reads)
        names.insert(r.mid(r.indexOf(QLatin1Char('.')) + 1));
    return names;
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
    Reads ownSql, ownColumns;
    const Reads code = layoutsReads(failures, ownSql, ownColumns);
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

// The windows reach every branch that reads a column: each column a family's sources name is
// asked for on one of them (of the host's rows or of the layout's own SQL), and each column
// the shared mechanics name by one family at least.
TEST(DocsPrintContext, EveryColumnTheLayoutsNameIsAskedForOnSomeWindow)
{
    QStringList failures;
    Reads ownSql, ownColumns;
    const Reads code = layoutsReads(failures, ownSql, ownColumns);
    const std::set<QString> known = windowColumns();
    const std::map<QString, QString> folders = {{"compact", "compact"}, {"midsize", "mid-size"},
        {"composed", "composed"}, {"fullpage", "full-page"}, {"standalone", "standalone"}};
    std::set<QString> askedByAny;
    for (const auto& [folder, family] : folders) {
        std::set<QString> asked = namesOnly(code.count(family) ? code.at(family) : std::set<QString>());
        if (ownColumns.count(family))
            asked.insert(ownColumns.at(family).begin(), ownColumns.at(family).end());
        askedByAny.insert(asked.begin(), asked.end());
        std::set<QString> never;
        const std::set<QString> spelled = spelledColumns(folder, known);
        std::set_difference(spelled.begin(), spelled.end(), asked.begin(), asked.end(), std::inserter(never, never.end()));
        EXPECT_TRUE(never.empty()) << family.toStdString() << ": named in printing/" << folder.toStdString()
                                   << ", asked on no window: " << listed(never).toStdString();
    }
    std::set<QString> never;
    const std::set<QString> shared = spelledColumns(QString(), known);
    std::set_difference(shared.begin(), shared.end(), askedByAny.begin(), askedByAny.end(),
                        std::inserter(never, never.end()));
    EXPECT_TRUE(never.empty()) << "named in printing/, asked on no window: " << listed(never).toStdString();
}

// The page's table of the print exports: a row an export, "| `name` | family | `report` |
// LINES x COLUMNS | LINES x COLUMNS or none | aborts or prints |".
struct PageExport {
    QString family, report, rdprint1, rdprint2, withoutProducts;
};
std::map<QString, PageExport> pageExports(const QString& page)
{
    std::map<QString, PageExport> exports;
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("| export | family | report |")))
            continue;
        for (int j = i + 2; j < lines.size() && lines[j].startsWith(QLatin1Char('|')); ++j) {
            QStringList cells = lines[j].split(QLatin1Char('|'));
            for (QString& c : cells)
                c = c.trimmed().remove(QLatin1Char('`'));
            exports[cells.value(1)] = {cells.value(2), cells.value(3), cells.value(4), cells.value(5), cells.value(6)};
        }
    }
    return exports;
}

QString sizeText(const ReportSize& size)
{
    return size.lines == 0 ? QStringLiteral("none") : QStringLiteral("%1 x %2").arg(size.lines).arg(size.columns);
}

// Each export's row on the page is the export table's (the sizes tarok-host opens the reports
// at), the family of the folder that declares its layout, the report it prints on, and what it
// does on orders without invoiced products (the probe finds none).
TEST(DocsPrintContext, TheExportsTableSaysEachExportsFamilyReportSizeAndAbort)
{
    const std::map<QString, PageExport> page = pageExports(readText(sourceTree() + QStringLiteral("/docs/library.md")));
    ASSERT_FALSE(page.empty()) << "docs/library.md has no table of the print exports";
    EXPECT_EQ(page.size(), std::size(PrintExportNames));
    std::map<QString, const PrintExportName*> table;
    for (const PrintExportName& e : PrintExportNames)
        table[QLatin1String(e.name)] = &e;
    for (const Print& p : prints()) {
        const QString name = QLatin1String(p.exportName);
        SCOPED_TRACE(p.exportName);
        ASSERT_TRUE(page.count(name)) << "not on the page";
        const PageExport& row = page.at(name);
        EXPECT_EQ(row.family.toStdString(), familyOf(p.layout).toStdString());
        EXPECT_EQ(row.rdprint1.toStdString(), sizeText(table.at(name)->rdprint1).toStdString());
        EXPECT_EQ(row.rdprint2.toStdString(), sizeText(table.at(name)->rdprint2).toStdString());
        QString report, outcome = QStringLiteral("prints");
        {
            AmbienteImpressao ambiente;
            report = p.run();
        }
        EXPECT_EQ(row.report.toStdString(), report.toStdString());
        {
            AmbienteImpressao ambiente;
            ambiente.db.comestivel = {};
            try {
                p.run();
            } catch (const tarok::ui::EAbort&) {
                outcome = QStringLiteral("aborts");
                EXPECT_EQ(ambiente.mensagens, QStringList{QStringLiteral("Não há produtos para imprimir!")});
            }
        }
        EXPECT_EQ(row.withoutProducts.toStdString(), outcome.toStdString());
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
