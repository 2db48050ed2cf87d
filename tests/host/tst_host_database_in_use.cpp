// Another program holding the stand-in database: every command that opens it says so, and
// that nothing was changed, instead of the driver's "database is locked"; once the other
// program is done, the database is as it was.
#include "HostRun.h"
#include <QDir>
#include <QSqlError>
#include <memory>
#include <vector>

namespace {

class DatabaseInUse : public HostOnFreshDatabase {
protected:
    // What the commands below would change: the print's rows, the handover rows, the guide.
    QStringList changes()
    {
        QStringList rows = writtenRows(db) + sessionRows(db);
        if (QFile::exists(path("g.txt")))
            rows << "g.txt";
        return rows;
    }

    // Runs every command that opens the database at once, while `file` is held with `begin`.
    void expectEachSaysInUse(const char* file, const char* begin)
    {
        writeFile(path("script"), "click B_Sair\n");
        const QStringList before = changes();
        const QList<QStringList> commands{
            {"sync", "--db", db, "--param", "LANGUAGE=2"},
            {"print", "ex_ImpressaoGuiaTransitoWelnor", "--db", db, "--orders", "7001", "--text", path("g.txt")},
            {"liberacao", "--db", db, "--script", path("script")},
        };
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
            holder.setDatabaseName(db + "/" + file);
            ASSERT_TRUE(holder.open());
            QSqlQuery q(holder);
            ASSERT_TRUE(q.exec(begin)) << q.lastError().text().toStdString();
            std::vector<std::unique_ptr<QProcess>> running;
            for (const QStringList& args : commands) {
                running.push_back(std::make_unique<QProcess>());
                running.back()->setProcessChannelMode(QProcess::MergedChannels);
                running.back()->start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), args);
            }
            for (std::size_t i = 0; i < running.size(); ++i) {
                QProcess& p = *running[i];
                SCOPED_TRACE(commands[int(i)].first().toStdString());
                EXPECT_TRUE(p.waitForFinished(60000));
                const QString out = QString::fromUtf8(p.readAll());
                EXPECT_EQ(p.exitCode(), 1) << out.toStdString();
                EXPECT_TRUE(out.contains("tarok-host " + commands[int(i)].first() + ": another program is using the database in "
                                         + db + "; nothing was changed (try again once it is done)\n"))
                    << out.toStdString();
                EXPECT_FALSE(out.contains("database is locked")) << out.toStdString();
            }
            q.exec("ROLLBACK");
        }
        QSqlDatabase::removeDatabase("holder");
        EXPECT_EQ(changes(), before);
    }
};

// A sqlite3 shell's BEGIN EXCLUSIVE: the host cannot even read the file.
TEST_F(DatabaseInUse, AFileHeldExclusivelyIsNamedAsInUse)
{
    expectEachSaysInUse("TAROK.db", "BEGIN EXCLUSIVE");
}

// Another writer's transaction: the host can read, but not write.
TEST_F(DatabaseInUse, AFileAnotherWriterHoldsIsNamedAsInUse)
{
    expectEachSaysInUse("TAROK.db", "BEGIN IMMEDIATE");
    expectEachSaysInUse("tarok.db", "BEGIN IMMEDIATE");
}

} // namespace
