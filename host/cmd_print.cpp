// tarok-host print: one print request as the real host makes it.
#include "host/HostCommand.h"
#include "host/LibraryLoader.h"
#include "host/HostPrintQueries.h"
#include "host/PrintOutputs.h"
#include "host/PrintScenario.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Abort.h"
#include "printing/CertificadoInspecao.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

using tarok::printing::TF_CertificadoInspecao;

namespace {

using PrintExportFn = void (*)(TF_CertificadoInspecao**);

// Columns the host opens each layout's report with: its design page, or wider where
// the layout prints beyond it.
int columnsFor(const QString& exportName)
{
    if (exportName == QLatin1String("ex_impressao_certificado_sanitario_sorvane"))
        return 152;
    if (exportName == QLatin1String("ex_impressao_guia_transito_velmar"))
        return 145;
    return 136;
}

// RDprint2's columns for the layouts that print beyond its 92-column design page.
int secondReportColumnsFor(const QString& exportName)
{
    static const QStringList wide{"ex_impressao_certificado_sanitario_pemrin", "ex_impressao_guia_transito_pemrinnorte",
                                  "ex_impressao_guia_transito_lendrio", "ex_impressao_guia_transito_pemrin",
                                  "ex_impressao_certificado_sanitario_vostri_para", "ex_impressao_guia_transito_pravune",
                                  "ex_impressao_guia_transito_vostri", "ex_impressao_guia_transito_vostri_para"};
    return wide.contains(exportName) ? 136 : 92;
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

QList<qint64> parseOrders(const QString& text)
{
    QList<qint64> orders;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (!ok || n <= 0)
            throw UsageFailure{QStringLiteral("--orders: not an order number: %1").arg(part)};
        orders << n;
    }
    if (orders.isEmpty())
        throw UsageFailure{QStringLiteral("--orders: no order given")};
    return orders;
}

int runPrint(const QStringList& args)
{
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw UsageFailure{QStringLiteral("the export to call comes first")};
    const QString exportName = args.first();
    QString dbDir, ordersText, scenarioFile;
    tarokhost::PrintOutputs outputs;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size())
            throw UsageFailure{QStringLiteral("%1 needs a value").arg(a)};
        const QString v = args[++i];
        if (a == "--db") dbDir = v;
        else if (a == "--orders") ordersText = v;
        else if (a == "--scenario") scenarioFile = v;
        else if (a == "--text") outputs.text = v;
        else if (a == "--pdf") outputs.pdf = v;
        else if (a == "--escp") outputs.escp = v;
        else if (a == "--png") outputs.png = v;
        else if (a == "--calls") outputs.calls = v;
        else if (a == "--rows") outputs.rows = v;
        else throw UsageFailure{QStringLiteral("unknown option %1").arg(a)};
    }
    if (dbDir.isEmpty())
        throw UsageFailure{QStringLiteral("--db DIR is required")};
    if (ordersText.isEmpty() == scenarioFile.isEmpty())
        throw UsageFailure{QStringLiteral("give either --orders or --scenario")};

    tarokhost::Scenario scenario;
    if (!scenarioFile.isEmpty())
        scenario = tarokhost::Scenario::load(scenarioFile);
    else
        scenario.orders = parseOrders(ordersText);

    QTemporaryDir work;
    const QString clientTexts = work.filePath(QStringLiteral("textoscliente.ini"));
    qputenv("TAROK_TEXTOS_CLIENTE", clientTexts.toLocal8Bit());

    int status = 0;
    {
        QSqlDatabase session = tarokdb::openSession(dbDir, QStringLiteral("tarok-host"));
        tarokhost::prepareDatabase(scenario, session, clientTexts);

        LibraryLoader library;
        PrintExportFn exportFn = nullptr;
        try {
            exportFn = reinterpret_cast<PrintExportFn>(library.symbol(exportName.toUtf8().constData()));
        } catch (const std::runtime_error& e) {
            throw UsageFailure{QString::fromUtf8(e.what())};
        }
        library.DBSync(&session);

        auto window = std::make_unique<TF_CertificadoInspecao>();
        tarokhost::fillCertificateWindow(*window, session, scenario.givenQueries);
        tarokhost::applyToWindow(scenario, *window);
        auto size = [](tarok::dotmatrix::TRDprint& r, const tarokhost::ReportSize& s, int columns) {
            r.setTamanhoQteColunas(s.columns > 0 ? s.columns : columns);
            if (s.lines > 0)
                r.setTamanhoQteLinhas(s.lines);
            if (s.open)
                r.Abrir();
        };
        const TF_CertificadoInspecao design;
        resetPageProperties(window->RDprint1, design.RDprint1);
        resetPageProperties(window->RDprint2, design.RDprint2);
        size(window->RDprint1, scenario.rdprint1, std::max(136, columnsFor(exportName)));
        size(window->RDprint2, scenario.rdprint2, secondReportColumnsFor(exportName));
        QStringList reportErrors;
        auto onError = [&](tarok::dotmatrix::TRDprint& r, const QString& m) { reportErrors << r.name() + ": " + m; };
        window->RDprint1.OnErro = onError;
        window->RDprint2.OnErro = onError;

        TF_CertificadoInspecao* variable = window.get();
        MessageBoxWatcher boxes;
        QString outcome;
        try {
            exportFn(&variable);
            outcome = QStringLiteral("done");
        } catch (const tarok::ui::EAbort&) {
            outcome = QStringLiteral("aborted");
        } catch (const tarok::db::DatabaseError& e) {
            outcome = QStringLiteral("error: ") + e.message() + (e.driverMessage().isEmpty() ? QString() : ": " + e.driverMessage());
            status = 1;
        } catch (const std::exception& e) {
            outcome = QStringLiteral("error: ") + QString::fromUtf8(e.what());
            status = 1;
        }
        window->RDprint1.Fechar();
        window->RDprint2.Fechar();

        // Which component the layout printed on: the one with texts.
        const bool onSecond = !window->RDprint2.pages().empty() && !window->RDprint2.pages().front().texts.empty();
        const auto& report = onSecond ? window->RDprint2 : window->RDprint1;
        outputs.write(report);
        outputs.writeRows(session);
        std::printf("%s: %s, %d page(s) on %s\n", qPrintable(exportName), qPrintable(outcome),
                    report.pageNumber(), qPrintable(report.name()));
        for (const QString& m : boxes.shown)
            std::printf("  message shown: %s\n", qPrintable(m));
        for (const QString& m : reportErrors)
            std::printf("  report: %s\n", qPrintable(m));
        window.reset();
        library.LibExit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tarok-host"));
    return status;
}

const HostCommand printCommand(
    "print",
    "print EXPORT --db DIR (--orders N[,N...] | --scenario FILE.json) [--text FILE] [--pdf FILE] [--escp FILE] "
    "[--png FILE] [--calls FILE] [--rows FILE]",
    runPrint);

} // namespace
