// own-host DB: a host built from docs/library.md. It makes its QApplication, loads the
// library, hands it its session on the stand-in database in DB (with one handover row),
// prints one standalone transit guide to text, and shuts the library down.
// own-host DB EXPORT WINDOW.json PAGES.txt: prints through EXPORT on the window WINDOW.json
// fills (the orders of key 0, the queries' rows, the edits, the working fields and the
// report's page) and writes the text pages into PAGES.txt.
#include "OwnHostKit.h"
#include "frame/HostContract.h"
#include "platform/db/DatabaseError.h"
#include "platform/dotmatrix/TextPages.h"
#include "platform/ui/Abort.h"
#include "printing/CertificadoInspecao.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cstdio>
#include <dlfcn.h>
#include <map>

namespace {

using ownhost::exec;
using ownhost::exported;
using ownhost::runOwnSql;

// The installed library, or null with what dlopen said.
void* loadLibrary()
{
    // RTLD_NOW resolves the symbols here, so one that is missing fails the load and not a print
    // halfway through. RTLD_LOCAL keeps the library's names out of the global lookup, which is why
    // every export is fetched through this handle.
    void* library = dlopen(TAROK_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        std::fprintf(stderr, "cannot load the library: %s\n", dlerror());
    return library;
}

// The star is an ordinary character in LIKE and only the percent sign is a wildcard, so this
// counts names that begin with *BDE*. A query that yields no row gives -1, which keeps a failed
// count apart from a true zero.
int handoverRowsLeft(QSqlDatabase& session)
{
    QSqlQuery q(session);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM TAROK.TAROK_SESSION WHERE NAME LIKE '*BDE*%'"));
    return q.next() ? q.value(0).toInt() : -1;
}

// Exit status: 0 after a full run, 1 when the library does not load, 3 when the layout aborts.
// Other failures leave as exceptions, which main turns into 1.
int run(const QString& dbDir)
{
    void* library = loadLibrary();
    if (!library)
        return 1;
    // The exports are looked up before the session opens, so a missing one throws before the
    // database is touched.
    const auto dbSync = exported<decltype(&DBSync)>(library, "DBSync");
    const auto libExit = exported<decltype(&LibExit)>(library, "LibExit");
    const auto guia = exported<decltype(&ex_impressao_guia_transito_avulso_kalvor)>(
        library, "ex_impressao_guia_transito_avulso_kalvor");
    {
        // The inner block bounds the life of the session, its query and the window. All of them
        // must be gone before removeDatabase and dlclose below.
        QSqlDatabase session = tarokdb::openSession(dbDir, QStringLiteral("own-host"));
        QSqlQuery row(session);
        // The row has to be in the table before DBSync runs, because the count printed afterwards
        // shows what DBSync left of it.
        row.prepare(QStringLiteral("INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)"));
        row.addBindValue(QStringLiteral("*BDE*LANGUAGE"));
        row.addBindValue(1);
        row.addBindValue(QStringLiteral("3"));
        if (!row.exec())
            throw std::runtime_error("cannot write the handover row");
        // The session travels as the address of this local object, cast to an integer, so the
        // object has to stay in place until libExit has returned.
        dbSync(0, reinterpret_cast<uintptr_t>(&session), 0);
        std::printf("DBSync done, handover rows left: %d\n", handoverRowsLeft(session));

        tarok::printing::TF_CertificadoInspecaoAvulsa window;
        // Values match columns by position: 1234.5 is PESO and 10.0 is VOLUME.
        window.Q_Certificado_Avulsa.setRows(
            {QStringLiteral("DESCRICAO"), QStringLiteral("PESO"), QStringLiteral("VOLUME"), QStringLiteral("NATUREZA")},
            {{QStringLiteral("CARNE BOVINA DESOSSADA"), 1234.5, 10.0, QStringLiteral("CAIXA")}});
        window.Q_Empresa.setRows({QStringLiteral("DESCRICAO_CIDADE")}, {{QStringLiteral("CHAPECO - SC")}});
        window.Edit2.Text = QStringLiteral("FRIGORIFICO DESTINO LTDA");
        window.Edit8.Text = QStringLiteral("4711");
        // The host sets the width and opens the report before the export prints on it, and closes
        // it after the export returns.
        window.RDprint1.setTamanhoQteColunas(136);
        window.RDprint1.Abrir();
        // The export takes the address of a window pointer, not the window's own, so the pointer
        // needs a variable to live in.
        TF_CertificadoInspecaoAvulsa* variavel = &window;
        try {
            guia(&variavel);
        } catch (const tarok::ui::EAbort&) {
            std::printf("the layout ended in the silent abort\n");
            return 3;
        }
        window.RDprint1.Fechar();
        std::printf("pages: %d\n", window.RDprint1.pageNumber());
        std::fputs(tarok::dotmatrix::textPages(window.RDprint1.pages()).toUtf8().constData(), stdout);
        std::printf("\n");
        // LibExit runs while the host's session is still open, so the next line can show whether
        // the library left it that way.
        libExit();
        std::printf("LibExit done, session still open: %s\n", session.isOpen() ? "yes" : "no");
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, so this waits
    // for the block to end.
    QSqlDatabase::removeDatabase(QStringLiteral("own-host"));
    dlclose(library);
    return 0;
}

using tarok::printing::HostQuery;
using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

// A JSON value as the host's query gives it: numbers as doubles, null as no value.
QVariant valueOf(const QJsonValue& v)
{
    if (v.isNull() || v.isUndefined())
        return {};
    if (v.isBool())
        return v.toBool();
    // JSON has a single number type, so a whole number such as 7001 also arrives as the double
    // 7001.0.
    if (v.isDouble())
        return v.toDouble();
    // Arrays and objects end here too and give an empty string.
    return v.toString();
}

// A query's rows: objects of column and value, the columns in the order they first appear.
void loadRows(HostQuery& query, const QJsonArray& rows)
{
    // A first pass gathers the columns of all rows, so a row may omit some. QJsonObject lists its
    // keys sorted: rows {"b":1,"a":2} and {"c":3} give columns A, B, C, with 2, 1, no value and
    // then no value, no value, 3.
    QStringList columns;
    for (const QJsonValue& r : rows)
        for (const QString& k : r.toObject().keys())
            if (!columns.contains(k.toUpper()))
                columns << k.toUpper();
    std::vector<HostQuery::Row> out;
    for (const QJsonValue& r : rows) {
        const QJsonObject o = r.toObject();
        // Every cell starts as an invalid QVariant, and a column the object lacks stays that way.
        HostQuery::Row row(columns.size());
        for (auto it = o.begin(); it != o.end(); ++it)
            row[columns.indexOf(it.key().toUpper())] = valueOf(it.value());
        out.push_back(std::move(row));
    }
    query.setRows(columns, std::move(out));
}

// Names in the file are matched to members through maps of member pointers. An unknown name makes
// at() throw, so a misspelt key ends the run instead of being ignored. The query sources set here
// refer to the session, so the window must not outlive it.
void fillWindow(TF_CertificadoInspecao& w, const QJsonObject& j, QSqlDatabase& session)
{
    using W = TF_CertificadoInspecao;
    const std::map<QString, HostQuery W::*> queries = {{"Q_RelatorioFrig", &W::Q_RelatorioFrig},
        {"Q_Pedidos", &W::Q_Pedidos}, {"Q_Empresa", &W::Q_Empresa},
        {"Q_Verifica_Imprime_Dados", &W::Q_Verifica_Imprime_Dados}, {"Q_SIF", &W::Q_SIF}};
    const QJsonObject q = j.value("queries").toObject();
    for (auto it = q.begin(); it != q.end(); ++it) {
        HostQuery& query = w.*(queries.at(it.key()));
        // Opened again, the query gives the same rows while it holds the host's text, and runs
        // any other text a layout put in it.
        const QStringList hostText{QStringLiteral("-- own-host: ") + it.key()};
        // The marker differs for each query, for example "-- own-host: Q_SIF", and is compared
        // below to tell whether a layout has replaced the text.
        query.SQL = hostText;
        // The marker and the rows are captured by value because both must outlast this pass of the
        // loop; the session is captured by reference.
        query.source = [&session, hostText, rows = QJsonValue(it.value())](HostQuery& self) {
            if (self.SQL == hostText)
                loadRows(self, rows.isObject() ? rows.toObject().value("rows").toArray() : rows.toArray());
            else
                runOwnSql(self, session);
        };
        // A query is either a plain array of rows or an object with "rows" and "selected". The
        // selected numbers go to DBGrid2 whichever query carries them.
        if (it.value().isObject()) {
            loadRows(query, it.value().toObject().value("rows").toArray());
            for (const QJsonValue& row : it.value().toObject().value("selected").toArray())
                w.DBGrid2.SelectedRows << row.toInt();
        } else {
            loadRows(query, it.value().toArray());
        }
    }
    const std::map<QString, tarok::printing::TEdit W::*> edits = {{"edSerie", &W::edSerie},
        {"edGrau1", &W::edGrau1}, {"edGrau2", &W::edGrau2}, {"edit_notas", &W::edit_notas},
        {"edit_consignatario", &W::edit_consignatario}, {"edit_destino", &W::edit_destino},
        {"edtPontoEmbarque", &W::edtPontoEmbarque}, {"edtMarca", &W::edtMarca},
        {"edtEstabelecimentoOrigem", &W::edtEstabelecimentoOrigem}, {"edtRemetente", &W::edtRemetente},
        {"edtEmbarcador", &W::edtEmbarcador}, {"EdtSIF", &W::EdtSIF}, {"edObsGeral", &W::edObsGeral},
        {"edit_remetente", &W::edit_remetente}, {"edit_embarcador", &W::edit_embarcador}};
    const QJsonObject c = j.value("components").toObject();
    for (auto it = c.begin(); it != c.end(); ++it)
        (w.*(edits.at(it.key()))).Text = it.value().toString();
    const QJsonObject f = j.value("fields").toObject();
    // The working fields are split by type, since a member pointer carries the type of its field.
    const std::map<QString, int W::*> whole = {{"NumeroDocumento", &W::NumeroDocumento},
        {"QuantidadePedidos", &W::QuantidadePedidos}, {"VarianteLayout", &W::VarianteLayout}};
    const std::map<QString, double W::*> totals = {{"TotalQuantidadeRodape", &W::TotalQuantidadeRodape},
        {"TotalPesoRodape", &W::TotalPesoRodape}};
    const std::map<QString, QString W::*> texts = {{"ConsignatarioInicial", &W::ConsignatarioInicial},
        {"DestinoInicial", &W::DestinoInicial}};
    const std::map<QString, bool W::*> flags = {{"Diversos", &W::Diversos}, {"DiversosVerificado", &W::DiversosVerificado}};
    // A name found in none of the first three maps is taken for a flag, so an unknown field throws
    // from the last at().
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (whole.count(it.key()))
            w.*(whole.at(it.key())) = it.value().toInt();
        else if (totals.count(it.key()))
            w.*(totals.at(it.key())) = it.value().toDouble();
        else if (texts.count(it.key()))
            w.*(texts.at(it.key())) = it.value().toString();
        else
            w.*(flags.at(it.key())) = it.value().toBool();
    }
    w.Q_RelatorioFrig.First();
}

// These queries get rows but no source, so no session is needed. A query or component missing from
// the file leaves no rows or an untouched edit.
void fillWindow(TF_CertificadoInspecaoAvulsa& w, const QJsonObject& j)
{
    const QJsonObject q = j.value("queries").toObject();
    loadRows(w.Q_Certificado_Avulsa, q.value("Q_Certificado_Avulsa").toArray());
    loadRows(w.Q_Empresa, q.value("Q_Empresa").toArray());
    using W = TF_CertificadoInspecaoAvulsa;
    const std::map<QString, tarok::printing::TEdit W::*> edits = {{"Edit1", &W::Edit1}, {"Edit2", &W::Edit2},
        {"Edit3", &W::Edit3}, {"Edit4", &W::Edit4}, {"Edit5", &W::Edit5}, {"Edit6", &W::Edit6},
        {"Edit7", &W::Edit7}, {"Edit8", &W::Edit8}, {"Edit9", &W::Edit9}, {"Edit10", &W::Edit10},
        {"Edit11", &W::Edit11}, {"Edit12", &W::Edit12}, {"Edit13", &W::Edit13}, {"Edit14", &W::Edit14},
        {"Edit15", &W::Edit15}};
    const QJsonObject c = j.value("components").toObject();
    for (auto it = c.begin(); it != c.end(); ++it)
        (w.*(edits.at(it.key()))).Text = it.value().toString();
    w.Q_Certificado_Avulsa.First();
}

// The line count is optional and keeps the report's own value when absent. The column count is
// always set, and a missing one reads as 0, so the file has to give it.
void openReport(tarok::dotmatrix::TRDprint& report, const QJsonObject& size)
{
    if (size.contains("lines"))
        report.setTamanhoQteLinhas(size.value("lines").toInt());
    report.setTamanhoQteColunas(size.value("columns").toInt());
    report.Abrir();
}

// The window's print: through the export, on the window as the file fills it.
template <class Window>
const tarok::dotmatrix::TRDprint& printOn(Window& window, void* library, const QString& exportName)
{
    // The cast checks nothing: the export named must really take this window type. The caller
    // picks the type from the export's name.
    const auto print = exported<void (*)(Window**)>(library, exportName.toUtf8().constData());
    Window* variavel = &window;
    print(&variavel);
    window.RDprint1.Fechar();
    // Only the certificate window's second report is touched here; the other instantiation never
    // compiles this branch. The choice looks at the first page alone, and RDprint1 is the answer
    // when that page has no texts. The result refers into the window, so it must be used while the
    // window lives.
    if constexpr (std::is_same_v<Window, TF_CertificadoInspecao>) {
        window.RDprint2.Fechar();
        // The layout printed on the component that has texts.
        if (!window.RDprint2.pages().empty() && !window.RDprint2.pages().front().texts.empty())
            return window.RDprint2;
    }
    return window.RDprint1;
}

// Prints one export from a window file. The text is written only after the print has returned, so
// a print that raises leaves the pages file as it was.
int printFromFile(const QString& dbDir, const QString& exportName, const QString& windowFile, const QString& pagesFile)
{
    QFile in(windowFile);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + windowFile.toStdString());
    const QJsonObject j = QJsonDocument::fromJson(in.readAll()).object();
    void* library = loadLibrary();
    if (!library)
        return 1;
    const auto dbSync = exported<decltype(&DBSync)>(library, "DBSync");
    const auto libExit = exported<decltype(&LibExit)>(library, "LibExit");
    {
        QSqlDatabase session = tarokdb::openSession(dbDir, QStringLiteral("own-host"));
        dbSync(0, reinterpret_cast<uintptr_t>(&session), 0);
        // Orders left under key 0 by an earlier run would otherwise mix with those of this file.
        exec(session, QStringLiteral("DELETE FROM TAROK.CLAUSULA_IN WHERE CHAVE = 0"));
        // toInteger keeps the order number a 64-bit integer, where valueOf would make it a double.
        for (const QJsonValue& order : j.value("orders").toArray())
            exec(session, QStringLiteral("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, ?)"),
                 {order.toInteger()});
        const QJsonObject reports = j.value("reports").toObject();
        QString pages;
        int pageCount = 0;
        // Text and page count are copied out at once, because each window ends with its branch
        // below, before libExit.
        auto keep = [&](const tarok::dotmatrix::TRDprint& report) {
            pages = tarok::dotmatrix::textPages(report.pages());
            pageCount = report.pageNumber();
        };
        // The match is case-sensitive: ex_impressao_guia_transito_avulso_kalvor contains "avuls"
        // and gets the standalone window, and a name without it gets the certificate window.
        if (exportName.contains(QLatin1String("avuls"))) {
            TF_CertificadoInspecaoAvulsa window;
            fillWindow(window, j);
            openReport(window.RDprint1, reports.value("RDprint1").toObject());
            keep(printOn(window, library, exportName));
        } else {
            TF_CertificadoInspecao window;
            fillWindow(window, j, session);
            openReport(window.RDprint1, reports.value("RDprint1").toObject());
            openReport(window.RDprint2, reports.value("RDprint2").toObject());
            keep(printOn(window, library, exportName));
        }
        QFile out(pagesFile);
        // The count is compared in UTF-8 bytes, not characters, as an accented letter takes two.
        // The flush brings out errors that buffering would hide until the file closes.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(pages.toUtf8()) != pages.toUtf8().size()
            || !out.flush())
            throw std::runtime_error("cannot write " + pagesFile.toStdString());
        std::printf("%s: %d page(s)\n", qPrintable(exportName), pageCount);
        libExit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("own-host"));
    dlclose(library);
    return 0;
}

} // namespace

// Returns 2 for wrong usage, 1 after an exception, and otherwise the status of the run chosen.
int main(int argc, char** argv)
{
    // argc counts the program name, so 2 means DB alone and 5 means all four arguments.
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "usage: own-host DB [EXPORT WINDOW.json PAGES.txt]\n");
        return 2;
    }
    // The application object is made before the library is loaded and outlives both runs, as Qt
    // widgets need one.
    QApplication app(argc, argv);
    try {
        if (argc == 5)
            return printFromFile(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                 QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
        return run(QString::fromLocal8Bit(argv[1]));
    } catch (const tarok::db::DatabaseError& e) {
        // This handler stands before the general one so that a database failure gets its own
        // prefix.
        std::fprintf(stderr, "database error: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    return 1;
}
