// tarok-host liberacao --db DIR [--modeless] [--script FILE] [--screenshots DIR] [--company N]
// What the host does for a price release: DBSync, Ex_F_LiberacaoPreco (modal by default,
// with the clock check), LibExit. With a script the windows are worked headless by its steps.
#include "host/DistinctFiles.h"
#include "host/HostCommand.h"
#include "host/HostSession.h"
#include "host/HostEnvironment.h"
#include "host/LibraryLoader.h"
#include "host/LibrarySettings.h"
#include "host/OutputFolder.h"
#include "host/StandardOutput.h"
#include "host/WindowScript.h"
#include "platform/db/SqliteNative.h"
#include "platform/io/StagingFiles.h"
#include "tarokdb/StandIn.h"
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>
#include <stdexcept>
#include <cstdio>

namespace {

struct Options {
    QString db;
    bool modal = true;
    QString script;
    QString screenshots;
    int company = 1;
};

Options parse(const QStringList& args)
{
    Options o;
    for (ArgumentReader r(args); !r.atEnd();) {
        const QString a = r.next();
        if (a == QLatin1String("--db"))
            o.db = r.value();
        else if (a == QLatin1String("--modeless"))
            o.modal = false;
        else if (a == QLatin1String("--script"))
            o.script = r.value();
        else if (a == QLatin1String("--screenshots"))
            o.screenshots = r.fileValue("a folder");
        else if (a == QLatin1String("--company")) {
            // A text or a number past int is no company; read loosely, it would be company 0.
            bool ok = false;
            const QString v = r.value("a company number");
            o.company = v.toInt(&ok);
            if (!ok || o.company <= 0)
                throw UsageFailure{QStringLiteral("--company: not a company number (a positive whole number): %1").arg(v)};
        }
        else
            throw UsageFailure{QStringLiteral("unknown argument '%1'").arg(a)};
    }
    checkDatabaseOption(o.db);
    tarokhost::checkLibrarySettings();
    return o;
}

// Screenshots are the command's outputs: none may be written inside the database's folder,
// nor overwrite the script, the database or another screenshot. The screenshots' folder is
// made once it is known to lie outside the database's, so that their names can be followed;
// then each is decided, once, and compared with the inputs as decided. The folder is held in
// FOLDERMADE, which goes with it unless it is kept: it is kept once the command is not refused.
tarokhost::ScreenshotOutputs checkScreenshots(const Options& o, const QList<ScriptStep>& steps,
                                              std::optional<tarok::io::HeldFolder>& folderMade)
{
    const QString folder = o.screenshots.isEmpty() ? QStringLiteral(".") : o.screenshots;
    tarokhost::checkFolderOutsideDatabase(o.db, {QStringLiteral("--screenshots"), folder});
    folderMade.emplace(tarokhost::makeOutputFolder(folder));
    QList<tarokhost::NamedFile> inputs = tarokhost::hostInputs() << tarokhost::databaseInputs(o.db);
    inputs.append({QStringLiteral("--script"), o.script});
    tarokhost::ScreenshotOutputs screenshots;
    screenshots.decide(folder, steps, o.db, inputs);
    return screenshots;
}

// One line for what the windows committed since the last: a person or a script sees that the
// release was saved or deleted, and does not save it again.
void sayCommittedReleases(tarok::db::sqlite::CommittedChanges& releases)
{
    const auto rows = releases.takeCommittedRows(QStringLiteral("LIBERACAO_PRECO"));
    const auto say = [](int n, const char* done) {
        if (n == 1)
            std::printf("host: the release was %s\n", done);
        else if (n > 1)
            std::printf("host: %d releases were %s\n", n, done);
    };
    say(rows.written, "saved");
    say(rows.deleted, "deleted");
    std::fflush(stdout);
}

int liberacao(const QStringList& args)
{
    const Options o = parse(args);
    // Without a script only a person works the window, and the offscreen platform shows it
    // to nobody: the modal loop would wait forever.
    if (o.script.isEmpty() && !tarokhost::hasDisplay())
        throw UsageFailure{QStringLiteral("no display to show the window on: give --script FILE to work it "
                                          "headless, or run on a desktop (DISPLAY)")};
    // The script is read and checked whole before the database is touched: a bad one changes
    // nothing.
    QList<ScriptStep> steps;
    tarokhost::ScreenshotOutputs screenshots;
    std::optional<tarok::io::HeldFolder> screenshotFolder;
    if (!o.script.isEmpty()) {
        steps = WindowScript::readFile(o.script);
        screenshots = checkScreenshots(o, steps, screenshotFolder);
    }
    QSqlDatabase session = tarokhost::openHostSession(o.db);
    // A database another program holds refuses the command, and takes the folder made for it.
    if (screenshotFolder)
        screenshotFolder->keepMade();
    // The host's session works for one company, as the TAROK host's login leaves it.
    for (const QString& statement :
        tarokdb::translate(QStringLiteral("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(%1); END;").arg(o.company))) {
        QSqlQuery q(session);
        if (!q.exec(statement))
            throw std::runtime_error("setting the session's company: " + q.lastError().text().toStdString());
    }
    int failedLine = 0;
    {
        LibraryLoader library;
        library.DBSync(&session);
        // The windows commit what they save: a failure afterwards must say it was kept. A signal
        // sent before such a commit began ends the command before it, however late the thread
        // that takes signals runs: no release is saved under it. One taken once the commit began
        // waits for the line that says the release was saved, so that what the command reports
        // is what it left.
        std::optional<tarok::io::StagingSignalsHeld> untilSaid;
        tarok::db::sqlite::CommittedChanges releases(
            session, {QStringLiteral("LIBERACAO_PRECO"), QStringLiteral("LIBERACAO_PRECO_PRODUTO")}, [&] {
                if (!untilSaid)
                    untilSaid.emplace();
            });
        const auto open = [&] {
            library.Ex_F_LiberacaoPreco(o.modal);
            // A modeless window runs on the host's loop until it is closed.
            if (!o.modal) {
                while (true) {
                    bool visible = false;
                    for (QWidget* w : QApplication::topLevelWidgets())
                        visible = visible || (w->isVisible() && w->objectName() == QLatin1String("F_LiberacaoPreco"));
                    if (!visible)
                        break;
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                }
            }
        };
        const auto say = [&] {
            sayCommittedReleases(releases);
            untilSaid.reset();
        };
        if (o.script.isEmpty()) {
            QTimer turns;
            QObject::connect(&turns, &QTimer::timeout, say);
            turns.start(100);
            open();
        } else {
            WindowScript script(steps, std::move(screenshots), say);
            script.run(open);
            failedLine = script.failedLine();
        }
        say();
        if (releases.any())
            tarokhost::noteCommitted(QStringLiteral("the release was saved"));
        library.LibExit();
        std::printf("host: %s window closed; LibExit done\n", o.modal ? "modal" : "modeless");
    }
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tarok-host"));
    // A release saved before the failure stays: run again, the script would save a second one.
    if (failedLine)
        std::printf("host: the script failed at line %d; no step after it ran%s\n", failedLine,
                    tarokhost::committedNote().toUtf8().constData());
    return failedLine ? 1 : 0;
}

const HostCommand command("liberacao", "liberacao --db DIR [--modeless] [--script FILE] [--screenshots DIR] [--company N]", liberacao);

} // namespace
