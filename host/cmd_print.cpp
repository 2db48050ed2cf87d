// tarok-host print: one print request as the real host makes it.
#include "host/DistinctFiles.h"
#include "host/HostCommand.h"
#include "host/HostSession.h"
#include "host/LibraryLoader.h"
#include "host/LibrarySettings.h"
#include "host/HostPrintQueries.h"
#include "host/HostTransaction.h"
#include "host/PrintOutputs.h"
#include "host/PrintScenario.h"
#include "host/StandardOutput.h"
#include "platform/db/DatabaseError.h"
#include "platform/io/StagingFiles.h"
#include "platform/io/TemporaryFolder.h"
#include "platform/ui/Abort.h"
#include "printing/CertificadoInspecao.h"
#include "printing/PrintExports.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QSqlError>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

namespace {

using PrintExportFn = void (*)(TF_CertificadoInspecao**);
using StandalonePrintExportFn = void (*)(TF_CertificadoInspecaoAvulsa**);

// The library's print exports: the only symbols print looks up. The two standalone ones
// print from the standalone certificate window; every other receives the certificate
// window. The host never hands one the other's window.
const tarok::printing::PrintExportName* printExport(const QString& exportName)
{
    for (const auto& e : tarok::printing::PrintExportNames)
        if (exportName == QLatin1String(e.name))
            return &e;
    return nullptr;
}

bool isPrintExport(const QString& exportName)
{
    return printExport(exportName) != nullptr;
}

// What a user who named no print export is shown: the names he may give.
QString printExportList()
{
    QStringList names;
    for (const auto& e : tarok::printing::PrintExportNames)
        names << QLatin1String(e.name);
    return names.join(QStringLiteral(", "));
}

bool isStandaloneExport(const QString& exportName)
{
    const auto* e = printExport(exportName);
    return e && e->standalone;
}

// The real host opens a fresh report for every print: page properties that an earlier
// layout wrote (line and column count, page options) go back to the design's.
void resetPageProperties(tarok::dotmatrix::TRDprint& report, const tarok::dotmatrix::TRDprint& design)
{
    report.setTamanhoQteLinhas(design.TamanhoQteLinhas());
    report.setTamanhoQteColunas(design.TamanhoQteColunas());
    report.setPrimeiraOpcaoPagina(design.PrimeiraOpcaoPagina());
    report.setSegundaOpcaoPagina(design.SegundaOpcaoPagina());
}

// The exit status of a print that the layout ended with the silent abort: neither a
// success (0) nor a failure of the host (1) or of its arguments (2), so that a script
// tells it apart.
constexpr int kAbortedStatus = 3;

// Message boxes the library shows during the call: recorded and answered with OK, as a
// user would, so a headless run never blocks.
struct MessageBoxWatcher {
    QStringList shown;
    QTimer timer;
    MessageBoxWatcher()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    shown << box->text();
                    box->done(QMessageBox::Ok);
                }
        });
        timer.start();
    }
};

// Calls the export on the window variable as the host does; what the library raised
// becomes the outcome line, the message boxes it showed are answered and kept.
template <class Window>
int callExport(void (*exportFn)(Window**), Window** variable, QString& outcome, QStringList& shown)
{
    MessageBoxWatcher boxes;
    int status = 0;
    try {
        exportFn(variable);
        outcome = QStringLiteral("done");
    } catch (const tarok::ui::EAbort&) {
        outcome = QStringLiteral("aborted");
        status = kAbortedStatus;
    } catch (const tarok::db::DatabaseError& e) {
        outcome = QStringLiteral("error: ")
            + tarokhost::failedDatabaseWrite().value_or(
                e.message() + (e.driverMessage().isEmpty() ? QString() : ": " + e.driverMessage()));
        status = 1;
    } catch (const std::exception& e) {
        outcome = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        status = 1;
    }
    shown = boxes.shown;
    return status;
}

QList<qint64> parseOrders(const QString& text)
{
    QList<qint64> orders;
    for (const QString& part : text.split(QLatin1Char(','))) {
        // "7001," or "7001,,7002" is a number left out, not fewer orders.
        if (part.trimmed().isEmpty())
            throw UsageFailure{QStringLiteral("--orders: an empty order in '%1'").arg(text)};
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        // The scenario's rule: a positive whole number below 2^53.
        if (!ok || n <= 0 || n >= tarokhost::kOrderNumberLimit)
            throw UsageFailure{QStringLiteral("--orders: not an order number (a positive whole number): %1").arg(part)};
        orders << n;
    }
    return orders;
}

int printWithOutputs(const QStringList& args)
{
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw UsageFailure{QStringLiteral("the export to call comes first")};
    const QString exportName = args.first();
    if (!isPrintExport(exportName))
        throw UsageFailure{QStringLiteral("not a print export of the library: %1\nthe print exports: %2")
                               .arg(exportName, printExportList())};
    QString dbDir, scenarioFile;
    std::optional<QList<qint64>> orders;
    tarokhost::PrintOutputs outputs;
    for (ArgumentReader r(args.mid(1)); !r.atEnd();) {
        const QString a = r.next();
        if (a == "--db") dbDir = r.value();
        else if (a == "--orders") orders = parseOrders(r.value("order numbers"));
        else if (a == "--scenario") scenarioFile = r.fileValue();
        else if (QString* output = a == "--text" ? &outputs.text
                     : a == "--pdf"             ? &outputs.pdf
                     : a == "--escp"            ? &outputs.escp
                     : a == "--png"             ? &outputs.png
                     : a == "--calls"           ? &outputs.calls
                     : a == "--rows"            ? &outputs.rows
                                                : nullptr)
            *output = r.fileValue();
        else throw UsageFailure{QStringLiteral("unknown option %1").arg(a)};
    }
    checkDatabaseOption(dbDir);
    if (orders.has_value() && !scenarioFile.isEmpty())
        throw UsageFailure{QStringLiteral("--orders and --scenario are both given; give one of them")};
    if (!orders.has_value() && scenarioFile.isEmpty())
        throw UsageFailure{QStringLiteral("neither --orders nor --scenario is given; give one of them")};
    tarokhost::checkLibrarySettings();
    // Every output is decided before the scenario is read, and compared with the inputs as
    // decided: a link put at an output's name meanwhile is replaced, never written through.
    outputs.decide(dbDir, tarokhost::hostInputs() << tarokhost::databaseInputs(dbDir)
                              << tarokhost::NamedFile{"--scenario", scenarioFile});

    tarokhost::Scenario scenario;
    if (!scenarioFile.isEmpty())
        scenario = tarokhost::Scenario::load(scenarioFile);
    else
        scenario.orders = *orders;
    // Every component and field of the scenario is checked on a window of its own before
    // the database is touched.
    if (isStandaloneExport(exportName)) {
        TF_CertificadoInspecaoAvulsa probe;
        tarokhost::applyToStandaloneWindow(scenario, probe);
    } else {
        TF_CertificadoInspecao probe;
        tarokhost::applyToWindow(scenario, probe);
    }

    // Holds the scenario's client texts; it goes however the print ends, a signal too.
    const tarok::io::TemporaryFolder work = [] {
        try {
            return tarok::io::TemporaryFolder(QStringLiteral("tarok-host"));
        } catch (const tarok::io::SaveError& e) {
            throw std::runtime_error(QStringLiteral("cannot create %1: %2").arg(e.file(), e.reason()).toStdString());
        }
    }();
    const QString clientTexts = tarokhost::nameClientTexts(scenario, work.filePath(QStringLiteral("textoscliente.ini")));

    int status = 0;
    {
        QSqlDatabase session = tarokhost::openHostSession(dbDir);
        HostTransaction transaction(session);
        tarokhost::prepareDatabase(scenario, session, clientTexts);

        LibraryLoader library;
        void* exportSymbol = library.symbol(exportName.toUtf8().constData());
        library.DBSync(&session);

        auto size = [](tarok::dotmatrix::TRDprint& r, const tarokhost::ReportSize& s, int columns) {
            r.setTamanhoQteColunas(s.columns > 0 ? s.columns : columns);
            if (s.lines > 0)
                r.setTamanhoQteLinhas(s.lines);
            if (s.open)
                r.Abrir();
        };
        QStringList reportErrors;
        auto onError = [&](tarok::dotmatrix::TRDprint& r, const QString& m) { reportErrors << r.name() + ": " + m; };
        QString outcome;
        QStringList shown;
        const tarok::dotmatrix::TRDprint* report = nullptr;
        // Keeps the window until its report's outputs are written.
        std::unique_ptr<TF_CertificadoInspecao> window;
        std::unique_ptr<TF_CertificadoInspecaoAvulsa> standalone;

        if (isStandaloneExport(exportName)) {
            standalone = std::make_unique<TF_CertificadoInspecaoAvulsa>();
            tarokhost::fillStandaloneWindow(*standalone, session, scenario.givenQueries, !scenario.orders.isEmpty());
            tarokhost::applyToStandaloneWindow(scenario, *standalone);
            const tarok::printing::PrintExportName& page = *printExport(exportName);
            standalone->RDprint1.setTamanhoQteLinhas(page.rdprint1.lines);
            size(standalone->RDprint1, scenario.rdprint1, page.rdprint1.columns);
            standalone->RDprint1.OnErro = onError;
            TF_CertificadoInspecaoAvulsa* variable = standalone.get();
            status = callExport(reinterpret_cast<StandalonePrintExportFn>(exportSymbol), &variable, outcome, shown);
            standalone->RDprint1.Fechar();
            report = &standalone->RDprint1;
        } else {
            window = std::make_unique<TF_CertificadoInspecao>();
            tarokhost::fillCertificateWindow(*window, session, scenario.givenQueries);
            tarokhost::applyToWindow(scenario, *window);
            tarokhost::fillHostFields(*window, session, scenario.givenFields);
            // Layouts may leave page properties on the components; the host opens each
            // export's report on the design page again, as the real host opens a fresh one.
            const TF_CertificadoInspecao design;
            resetPageProperties(window->RDprint1, design.RDprint1);
            resetPageProperties(window->RDprint2, design.RDprint2);
            // Each export's page, as the export table gives it (docs/library.md lists it).
            const tarok::printing::PrintExportName& page = *printExport(exportName);
            window->RDprint1.setTamanhoQteLinhas(page.rdprint1.lines);
            window->RDprint2.setTamanhoQteLinhas(page.rdprint2.lines);
            size(window->RDprint1, scenario.rdprint1, page.rdprint1.columns);
            size(window->RDprint2, scenario.rdprint2, page.rdprint2.columns);
            window->RDprint1.OnErro = onError;
            window->RDprint2.OnErro = onError;
            TF_CertificadoInspecao* variable = window.get();
            status = callExport(reinterpret_cast<PrintExportFn>(exportSymbol), &variable, outcome, shown);
            window->RDprint1.Fechar();
            window->RDprint2.Fechar();
            // Which component the layout printed on: the one with texts.
            const bool onSecond = !window->RDprint2.pages().empty() && !window->RDprint2.pages().front().texts.empty();
            report = onSecond ? &window->RDprint2 : &window->RDprint1;
        }

        // Outputs only of a finished print, and only once its rows are committed: each is
        // drawn and staged first, so that one that cannot be written undoes the print and
        // leaves every old file as it was. A device takes its bytes before the commit, as
        // nothing of it can be staged.
        tarokhost::StagedOutputs staged;
        if (outcome == QLatin1String("done")) {
            staged = outputs.stage(*report, session);
            staged.writeDevices();
        }
        // What the print says of itself: a line for its outcome, the boxes shown, the report's
        // errors, then an output that could not be put in place.
        QStringList unwritten;
        const auto sayOutcome = [&] {
            // Pages of a print that was undone went nowhere.
            if (status == 0)
                std::printf("%s: %s, %d page(s) on %s\n", qPrintable(exportName), qPrintable(outcome),
                            report->pageNumber(), qPrintable(report->name()));
            else
                std::printf("%s: %s; nothing was written\n", qPrintable(exportName), qPrintable(outcome));
            for (const QString& m : shown)
                std::printf("  message shown: %s\n", qPrintable(m));
            for (const QString& m : reportErrors)
                std::printf("  report: %s\n", qPrintable(m));
            std::fflush(stdout);
            for (const QString& m : unwritten)
                std::fprintf(stderr, "tarok-host print: %s\n", qPrintable(m));
            std::fflush(stderr);
        };
        if (status == 0) {
            // From the commit to the print's own lines a signal waits: a print whose rows are
            // committed ends with every output in place and says so, then as the signal ends it.
            // One sent before the commit began ends the print before it, nothing kept. Once the
            // rows are committed, an output that cannot be put in place (its target turned into
            // a folder meanwhile) undoes nothing: it is said so, status 1.
            const tarok::io::StagingSignalsHeld held;
            transaction.commit();
            tarokhost::noteCommitted(QStringLiteral("the print's rows were kept"));
            unwritten = staged.publishCommitted();
            sayOutcome();
        } else {
            sayOutcome();
        }
        if (!unwritten.isEmpty())
            status = 1;
        window.reset();
        standalone.reset();
        library.LibExit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tarok-host"));
    return status;
}

// A write of the database that failed (its journal met the file-size limit) is said as the
// file it was and the system's reason: SQLite's "disk I/O error" names neither.
int runPrint(const QStringList& args)
{
    try {
        return printWithOutputs(args);
    } catch (const std::exception&) {
        if (const std::optional<QString> failed = tarokhost::failedDatabaseWrite())
            throw std::runtime_error(failed->toStdString());
        throw;
    }
}

const HostCommand printCommand(
    "print",
    "print EXPORT --db DIR (--orders N[,N...] | --scenario FILE.json) [--text FILE] [--pdf FILE] [--escp FILE] "
    "[--png FILE] [--calls FILE] [--rows FILE]",
    runPrint);

} // namespace
