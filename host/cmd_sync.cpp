// tarok-host sync --db DIR [--param NAME=VALUE]... [--no-rows] [--twice]
// Loads the library, writes the session handover rows, calls DBSync and reports what the
// library took over, then LibExit; the host's connection stays open throughout.
#include "host/HostCommand.h"
#include "host/HostSession.h"
#include "host/HostTransaction.h"
#include "host/LibraryLoader.h"
#include "host/LibrarySettings.h"
#include "host/StandardOutput.h"
#include "tarokdb/StandIn.h"
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <stdexcept>

namespace {

struct SyncOptions {
    QString db;
    QStringList params;
    bool noRows = false;
    bool twice = false;
};

QStringList linesOf(const QString& param)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return param.split(breaks);
}

// A handover row the library would misread is refused here, where the user typed it. The
// library reads a value's lines as parameters of their own, so each line is looked at.
void checkParam(const QString& param)
{
    if (!param.contains(QLatin1Char('=')))
        throw UsageFailure{QStringLiteral("--param takes NAME=VALUE, not '%1'").arg(param)};
    for (const QString& line : linesOf(param)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq == 0)
            throw UsageFailure{QStringLiteral("--param %1: no name before '='").arg(line)};
        // The library takes a LANGUAGE it cannot read as Portuguese, without a word.
        const QString value = line.mid(eq + 1);
        if (line.left(eq).compare(QLatin1String("LANGUAGE"), Qt::CaseInsensitive) == 0 && value != QLatin1String("1")
            && value != QLatin1String("2") && value != QLatin1String("3"))
            throw UsageFailure{QStringLiteral("--param %1: LANGUAGE is 1 (Portuguese), 2 (Spanish) or 3 (English)").arg(line)};
    }
}

// The library takes the first of two lines of one name (names compare as it compares
// them, letter case aside) and drops the other without a word.
void checkNamedOnce(const QString& param, const QStringList& earlier)
{
    const auto nameOf = [](const QString& line) { return line.section(QLatin1Char('='), 0, 0); };
    QStringList lines;
    for (const QString& p : earlier)
        lines << linesOf(p);
    for (const QString& line : linesOf(param)) {
        for (const QString& before : lines)
            if (nameOf(before).compare(nameOf(line), Qt::CaseInsensitive) == 0)
                throw UsageFailure{QStringLiteral("--param %1: %2 is given more than once (first as %3); give each "
                                                  "parameter once")
                                       .arg(line, nameOf(line), before)};
        lines << line;
    }
}

SyncOptions parse(const QStringList& args)
{
    SyncOptions o;
    for (ArgumentReader r(args, {QStringLiteral("--param")}); !r.atEnd();) {
        const QString a = r.next();
        if (a == QLatin1String("--db"))
            o.db = r.value();
        else if (a == QLatin1String("--param")) {
            const QString p = r.value();
            checkParam(p);
            checkNamedOnce(p, o.params);
            o.params << p;
        } else if (a == QLatin1String("--no-rows"))
            o.noRows = true;
        else if (a == QLatin1String("--twice"))
            o.twice = true;
        else
            throw UsageFailure{QStringLiteral("unknown argument '%1'").arg(a)};
    }
    checkDatabaseOption(o.db);
    tarokhost::checkLibrarySettings();
    // The parameters would go nowhere, and the library would take its defaults without a word.
    if (o.noRows && !o.params.isEmpty())
        throw UsageFailure{QStringLiteral("--no-rows writes no handover rows, so it takes no --param")};
    if (o.params.isEmpty() && !o.noRows)
        o.params << QStringLiteral("LANGUAGE=1") << QStringLiteral("DEFAULT COMPANY=1");
    return o;
}

void exec(QSqlQuery& q, const char* what)
{
    if (!q.exec())
        throw std::runtime_error(std::string(what) + ": " + q.lastError().text().toStdString());
}

// A password is printed masked, as the library masks it: line by line, since the library
// reads a value's lines as parameters of their own.
QString masked(const QString& param)
{
    QStringList lines = linesOf(param);
    for (QString& line : lines) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        if (name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive))
            line = name + QStringLiteral("=***");
    }
    return lines.join(QLatin1Char('\n'));
}

void writeHandoverRows(QSqlDatabase& session, const QStringList& params)
{
    QSqlQuery q(session);
    q.prepare(QStringLiteral("INSERT INTO TAROK.TAROK_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)"));
    int order = 1;
    for (const QString& p : params) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        q.addBindValue(QStringLiteral("*BDE*") + p.left(eq));
        q.addBindValue(order++);
        q.addBindValue(p.mid(eq + 1));
        exec(q, "writing the handover rows");
        std::printf("host: wrote handover row *BDE*%s\n", qPrintable(masked(p)));
    }
}

int handoverRowsLeft(QSqlDatabase& session)
{
    QSqlQuery q(session);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAROK.TAROK_SESSION WHERE NAME LIKE '*BDE*%'"));
    exec(q, "counting the handover rows");
    q.next();
    return q.value(0).toInt();
}

void report(LibraryLoader& library)
{
    using Fn = const char* (*)();
    const char* state = reinterpret_cast<Fn>(library.symbol("TarokHarness_Session"))();
    std::printf("library: %s\n", state);
}

// The exports sync calls, looked up before anything is written: a library without one
// fails the command with the rows as they were.
constexpr const char* kSyncExports[] = {"DBSync", "TarokHarness_Session", "LibExit"};

int sync(const QStringList& args)
{
    const SyncOptions o = parse(args);
    QSqlDatabase session = tarokhost::openHostSession(o.db);
    bool open = false;
    {
        LibraryLoader library;
        for (const char* name : kSyncExports)
            library.symbol(name);
        std::printf("host: loaded %s\n", qPrintable(library.path()));
        // The rows, what DBSync reads and deletes of them, all or nothing: a command that fails
        // leaves none behind for the next session to take.
        HostTransaction transaction(session);
        writeHandoverRows(session, o.params);
        const int rounds = o.twice ? 2 : 1;
        for (int round = 1; round <= rounds; ++round) {
            library.DBSync(&session);
            std::printf("host: DBSync %d done; handover rows left: %d\n", round, handoverRowsLeft(session));
            report(library);
        }
        library.LibExit();
        open = session.isOpen();
        std::printf("host: LibExit done; host connection %s\n", open ? "still open" : "CLOSED");
        if (open) {
            transaction.commit();
            tarokhost::noteCommitted(QStringLiteral("the handover was committed"));
        }
    }
    session = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tarok-host"));
    return open ? 0 : 1;
}

const HostCommand command("sync", "sync --db DIR [--param NAME=VALUE]... [--no-rows] [--twice]", sync);

} // namespace
