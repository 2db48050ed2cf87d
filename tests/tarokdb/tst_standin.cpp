#include "StandInFixture.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

TEST_F(StandInTest, EverySchemaHasItsFileAttachedOnce)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("PRAGMA database_list"));
    QStringList names;
    while (q.next()) {
        names << q.value(1).toString();
        if (q.value(1).toString() != "main")
            EXPECT_EQ(QFileInfo(q.value(2).toString()).fileName(), q.value(1).toString() + ".db");
    }
    EXPECT_EQ(names, (QStringList{"main", "TAROK", "TAROK_VEN", "TAROK_FIN", "TAROK_FIS", "TAROK_MAT", "TAROK_PCP", "TAROK_FRO", "TAROK_RH"}));
}

TEST_F(StandInTest, RollbackUndoesRowsButNotTheAttachedSchemas)
{
    ASSERT_TRUE(db.transaction());
    run("INSERT INTO TAROK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)");
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(run("SELECT COUNT(*) N FROM TAROK.CLAUSULA_IN").rows, QStringList{"0"});
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("PRAGMA database_list"));
    int count = 0;
    while (q.next())
        ++count;
    // main plus the eight attached schemas; the rollback may undo the inserted row but must not
    // detach anything.
    EXPECT_EQ(count, 9);
}

TEST_F(StandInTest, SampleDataHasTheCompaniesAndAConfigurationRow)
{
    EXPECT_EQ(run("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TAROK_FIS.EMPRESA ORDER BY 1").rows,
        (QStringList{"1|Frigorífico Tarok Ltda", "12|Indústria de Carnes São João S.A."}));
    // The column is asked for in lower case without quotes and must come back in upper case, as
    // Oracle reports it.
    EXPECT_EQ(run("SELECT calculo_faturamento FROM TAROK.CONFIG_TAROK").columns, QStringList{"CALCULO_FATURAMENTO"});
    EXPECT_EQ(run("SELECT IMPRIME_DADOS_CERTIFICADO FROM TAROK.CONFIG_TAROK").rows, QStringList{"1"});
}

TEST_F(StandInTest, CreatingTwiceIsRefusedAndOpeningNothingFails)
{
    // The fixture's directory already holds a database, so a second creation must throw instead of
    // overwriting it.
    EXPECT_THROW(tarokdb::createDatabase(dir()), tarok::db::DatabaseError);
    QTemporaryDir empty;
    EXPECT_THROW(tarokdb::openSession(empty.path(), "tst-nothing"), tarok::db::DatabaseError);
    // SQLite by default creates a missing file on opening, so the failed open must be shown to
    // leave nothing behind.
    EXPECT_FALSE(QFileInfo::exists(empty.filePath("tarok.db")));
}

TEST(StandInEmpty, WithoutSampleDataTheTablesAreEmpty)
{
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.path(), false);
    {
        QSqlDatabase db = tarokdb::openSession(dir.path(), "tst-empty");
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM TAROK_FIS.EMPRESA"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase("tst-empty");
}

// Returns the error text of a failed open, or "opened". Only the success path removes the
// connection: after a failure openSession must have done so itself, which callers check with
// QSqlDatabase::contains.
QString messageOf(const QString& dir)
{
    try {
        tarokdb::openSession(dir, "tst-bad");
    } catch (const tarok::db::DatabaseError& e) {
        return e.message();
    }
    QSqlDatabase::removeDatabase("tst-bad");
    return "opened";
}

TEST(StandInBadFiles, AMissingSchemaFileIsNamedAndNeverCreated)
{
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.path(), false);
    ASSERT_TRUE(QFile::remove(dir.filePath("TAROK_RH.db")));
    EXPECT_EQ(messageOf(dir.path()),
              QString("Stand-in database: the schema file %1 is missing").arg(dir.filePath("TAROK_RH.db")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("TAROK_RH.db")));
    EXPECT_FALSE(QSqlDatabase::contains("tst-bad"));
}

TEST(StandInBadFiles, AFolderWhereASchemaFileShouldBeIsNamedAsAFolder)
{
    QTemporaryDir dir;
    tarokdb::createDatabase(dir.path(), false);
    const QString file = dir.filePath("TAROK_FRO.db");
    // The file has to go first, since mkdir cannot create a folder under a name already taken.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    EXPECT_EQ(messageOf(dir.path()), QString("Stand-in database: the schema file %1 is a folder, not a file").arg(file));
    EXPECT_FALSE(QSqlDatabase::contains("tst-bad"));
}

QString creationMessageOf(const QString& dir)
{
    try {
        tarokdb::createDatabase(dir, false);
    } catch (const tarok::db::DatabaseError& e) {
        return e.message();
    }
    return "created";
}

// A folder the database cannot be made in is named with the system's reason. Root writes
// whatever the mode bits say: a read-only file system stands for the folder it cannot write,
// where the machine lets the test mount one.
TEST(StandInBadFiles, AFolderItCannotCreateInIsNamedWithTheSystemsReason)
{
    QTemporaryDir dir;
    // A plain file used as a parent folder gives ENOTDIR even for root, so this half needs no
    // mount.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(creationMessageOf(dir.filePath("plain/db")),
              QString("Stand-in database: cannot create the directory %1 (%2)")
                  .arg(dir.filePath("plain/db"), QString::fromLocal8Bit(std::strerror(ENOTDIR))));

    const QString mountPoint = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    // Kept in a variable because the guard below uses the same bytes for umount when the test
    // ends.
    const QByteArray point = QFile::encodeName(mountPoint);
    // Mounting needs privileges. Without them the test is skipped from here on, after the ENOTDIR
    // check has already run.
    if (::mount("tmpfs", point.constData(), "tmpfs", MS_RDONLY, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    // Declared after dir, so it is destroyed first: the file system is unmounted before
    // QTemporaryDir deletes the tree.
    const auto unmount = qScopeGuard([&] { ::umount(point.constData()); });
    const QString reason = QString::fromLocal8Bit(std::strerror(EROFS));
    // The same EROFS reason comes with two wordings: an existing folder fails when the database is
    // made in it, a missing subfolder fails when the folder itself is made.
    EXPECT_EQ(creationMessageOf(mountPoint),
              QString("Stand-in database: cannot create a database in %1 (%2)").arg(mountPoint, reason));
    EXPECT_EQ(creationMessageOf(mountPoint + "/db"),
              QString("Stand-in database: cannot create the directory %1 (%2)").arg(mountPoint + "/db", reason));
}

TEST(StandInBadFiles, ATruncatedOrForeignFileIsNamedWithTheDriversReason)
{
    // Four combinations: the main file and an attached one, each with foreign text and with a bare
    // SQLite signature. The explicit length 16 keeps the signature's closing zero byte, which the
    // plain constructor would drop, so the second file begins correctly and then ends too soon.
    for (const char* file : {"tarok.db", "TAROK_VEN.db"}) {
        for (const QByteArray& contents : {QByteArray("not a database at all, just some text ......"),
                                           QByteArray("SQLite format 3\0", 16)}) {
            // A new database for each combination, so exactly one file is bad at a time.
            QTemporaryDir dir;
            tarokdb::createDatabase(dir.path(), false);
            QFile f(dir.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contents);
            // Closing flushes the bytes to disk before openSession reads them.
            f.close();
            const QString message = messageOf(dir.path());
            EXPECT_TRUE(message.contains(dir.filePath(file))) << message.toStdString();
            EXPECT_NE(message, "opened") << file;
            EXPECT_FALSE(QSqlDatabase::contains("tst-bad"));
        }
    }
}

} // namespace
